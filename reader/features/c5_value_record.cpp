/*
 * Reads one literal value from the shared tagged stream while the object is constructed, then
 * answers from the stored fields. The order of reads is the record's layout: leading values,
 * magnitude reference, then a value whose type follows from the second leading value.
 */
#include "reader/features/c5_value_record.h"

#include "reader/util/stream_string.h"
#include "reader/util/tag_stream.h"

namespace {

// Streams above this version write a third leading value.
constexpr int kThreeLeadingValuesAfter = 141;

enum ValueKind : int {
    kRealKind = 7,
    kRealKindAlt = 21,
    kIntegerKind = 17,
    kIntegerKindAlt = 28,
    kStringKind = 18,
};

}  // namespace

CC5ValueRecord::CC5ValueRecord()
{
    CUtTagStream& stream = tagStream();
    leadingValues_.append(stream.readTaggedValue());
    valueKind_ = stream.readTaggedValue();
    leadingValues_.append(valueKind_);
    if (stream.getVersion() > kThreeLeadingValuesAfter)
        leadingValues_.append(stream.readTaggedValue());

    bool present;
    int32_t id;
    magnitudeName_ = stream.readObjectReference(present, id);
    hasMagnitude_ = magnitudeName_ != nullptr;
    // Without a reference and a name, one more tagged value stands here and must be consumed, or
    // the value below would be read from the wrong place.
    if (!present && !magnitudeName_)
        stream.readTaggedValue();

    switch (valueKind_) {
    case kRealKind:
    case kRealKindAlt:
        isReal_ = 1;
        realValue_ = stream.readTaggedDouble(present);
        break;
    case kIntegerKind:
    case kIntegerKindAlt:
        isInteger_ = 1;
        intValue_ = stream.readTaggedValue();
        break;
    case kStringKind:
        isString_ = 1;
        stringValue_ = stream.readObjectReference();
        break;
    // Other kinds read no value and leave the three type flags at 0.
    default:
        break;
    }
}

const char* CC5ValueRecord::getStringValue() const
{
    return stringValue_ ? stringValue_->getText() : nullptr;
}

const char* CC5ValueRecord::getMagnitudeName() const
{
    return magnitudeName_ ? magnitudeName_->getText() : nullptr;
}
