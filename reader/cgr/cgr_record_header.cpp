/*
 * Copies record headers deeply: each header owns its value group alone, so changing or destroying
 * one copy leaves the others untouched.
 */
#include "reader/cgr/cgr_record_header.h"

CC5CgrRecordHeader::CC5CgrRecordHeader(const CC5CgrRecordHeader& other)
    : CC5CgrHeaderBase(other),
      idA(other.idA),
      idB(other.idB),
      idC(other.idC),
      smallValue(other.smallValue),
      viewFlag(other.viewFlag),
      shortValue(other.shortValue)
{
    if (other.values_)
        values_ = std::make_unique<CC5CgrHeaderValues>(*other.values_);
}

CC5CgrRecordHeader& CC5CgrRecordHeader::operator=(const CC5CgrRecordHeader& other)
{
    if (this == &other)
        return *this;
    idA = other.idA;
    idB = other.idB;
    idC = other.idC;
    smallValue = other.smallValue;
    viewFlag = other.viewFlag;
    shortValue = other.shortValue;
    // A source without values clears the old group, so none survives from the earlier header.
    values_ = other.values_ ? std::make_unique<CC5CgrHeaderValues>(*other.values_) : nullptr;
    return *this;
}

void CC5CgrRecordHeader::setValues(const CC5CgrHeaderValues& values)
{
    // Replaces any earlier group, so pointers obtained from getValues before this call become
    // invalid.
    values_ = std::make_unique<CC5CgrHeaderValues>(values);
}
