/*
 * Cuts text out of a byte run that may lack a closing zero.
 */
#include "reader/storage/data_bytes.h"

#include <algorithm>

std::string CC5DataBytes::text() const
{
    const uint8_t* first = begin();
    return std::string(first, std::find(first, end(), uint8_t(0)));
}
