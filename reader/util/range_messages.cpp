/*
 * Prints messages through "%s", so a percent sign in one appears literally.
 */
#include "reader/util/range_messages.h"

#include <cstdio>

void reportOutOfRange(const char* message)
{
    std::printf("%s\n", message);
}
