/*
 * Fetches an object's name text through its string object on request.
 */
#include "reader/features/c5_section_object.h"

#include "reader/util/stream_string.h"

const char* CC5SectionObject::getName() const
{
    return name_ ? name_->getText() : nullptr;
}
