/*
 * Decodes one attribute record from the shared tagged stream while the object is being
 * constructed. The header bytes choose between the tabular form and a plain value list, and the
 * value type then chooses the list reader. Every reader must leave the cursor exactly behind its
 * part, because the next one continues from there; several therefore read a byte, test it and step
 * back. The numbers and names found are kept in separate lists, and much of the rest is read just
 * to move the cursor. The public list readers continue on the same stream after construction.
 */
#include "reader/features/c5_attribute.h"

#include <cstdlib>

#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_sections.h"
#include "reader/util/stream_string.h"
#include "reader/util/tag_stream.h"

namespace {

constexpr uint8_t kCountPrefixFlag = 0x20;
constexpr uint8_t kEndByte = 0xFE;
constexpr int kTabularSubTypeA = 1;
constexpr int kTabularSubTypeB = 5;
// Since this stream version, a block list of value type 11 starts with the
// names of its columns.
constexpr int kBlockListColumnsVersion = 146;
constexpr double kMissingDouble = -9999.9999;

}  // namespace

CC5Attribute::CC5Attribute()
{
    read();
}

CC5Attribute::~CC5Attribute() = default;

const char* CC5Attribute::getName() const
{
    return name_ ? name_->getText() : nullptr;
}

void CC5Attribute::getFirstInt(int32_t& out) const
{
    // A stored -1 gives the same answer as an empty list; getIntCount() tells the two apart.
    out = ints_.count() ? ints_[0] : -1;
}

void CC5Attribute::getFirstDouble(double& out) const
{
    out = doubles_.count() ? doubles_[0] : kMissingDouble;
}

const char* CC5Attribute::getReference(int i) const
{
    if (i < 0 || i >= getReferenceCount())
        return nullptr;
    const CUtStreamString* reference = nameValues_[static_cast<size_t>(i)];
    return reference ? reference->getText() : nullptr;
}

int32_t CC5Attribute::getBlockId(int i) const
{
    if (i < 0 || i >= getBlockIdCount())
        return -1;
    return blockIds_[static_cast<size_t>(i)];
}

CC5Feature* CC5Attribute::findFeatureByCatalogType(int catalog, int typeIndex) const
{
    const CC5FeatureContainer* part = getPartContainer();
    if (!part)
        return nullptr;
    // The ids are tried in the order they were read, so with several matches the earliest in the
    // record wins.
    for (int32_t id : ints_) {
        CC5Feature* feature = part->findObjectById(id);
        if (isFeatureOfKind(feature, catalog, typeIndex))
            return feature;
    }
    return nullptr;
}

bool CC5Attribute::countPrefixed() const
{
    return (flags_ & kCountPrefixFlag) != 0;
}

int CC5Attribute::hasCountPrefix() const
{
    return countPrefixed() ? 0 : -1;
}

int CC5Attribute::isTabular() const
{
    return marker_ == kTabularMarker && (subType_ == kTabularSubTypeA || subType_ == kTabularSubTypeB) ? 0 : -1;
}

void CC5Attribute::read()
{
    CUtTagStream& stream = tagStream();
    bool present;
    name_ = stream.readObjectReference(present, nameId_);
    firstValue_ = stream.readTaggedValue(present);
    // A named-object marker in place of the first value is followed by a reference that is
    // dropped; the first value proper comes after it.
    if (!present && firstValue_ == kMarkerNamedObject) {
        stream.readObjectReference();
        firstValue_ = stream.readTaggedValue(present);
    }
    marker_ = static_cast<uint8_t>(stream.readTaggedValue(present) & 0xFF);
    flags_ = stream.readByte();
    valueType_ = stream.readByte();
    // The subtype byte exists just for this marker. Reading it for other records would shift
    // everything that follows by one byte.
    if (marker_ == kTabularMarker)
        subType_ = stream.readByte();
    // A byte of 0 or 1 stands alone and is used up. A larger one already belongs to the reference
    // of the second name, so the cursor goes back before that is read.
    if (stream.readByte() > 1) {
        stream.skip(-1);
        secondName_ = stream.readObjectReference(present, secondNameId_);
    }
    // The answer 0 means yes here. The tabular form has its own ending, so it returns before
    // readTrailer().
    if (isTabular() == 0) {
        readTabular();
        if (stream.readByte() != kEndByte) {
            stream.skip(-1);
            secondName_ = stream.readObjectReference(present, secondNameId_);
        }
        return;
    }
    readValues();
    readTrailer();
}

void CC5Attribute::readValues()
{
    switch (valueType_) {
    case kAttributeIntegers:
    case kAttributeIntegers8:
    case kAttributeIntegers28:
        readValueCount();
        readIntegerList();
        break;
    case kAttributeDoubles:
        readValueCount();
        readDoubleList();
        break;
    case kAttributeBlockBytes:
        readBlockBytes();
        break;
    case kAttributeNames:
        readValueCount();
        readNameList();
        break;
    case kAttributeMixed:
        readValueCount();
        readMixedList();
        break;
    case kAttributeOneName:
        readOneName();
        break;
    // Value types 11, 23 and 26 also end up here: their lists are not read during construction,
    // and one tagged value is consumed instead.
    default:
        tagStream().readTaggedValue();
        break;
    }
}

// What follows the values depends on the value type: nothing for mixed lists, a reference or a
// tagged value for name lists, and for the others either the end byte or one more reference.
// readBlockBytes() steps back onto an end byte so that the test here can find it.
void CC5Attribute::readTrailer()
{
    CUtTagStream& stream = tagStream();
    if (valueType_ == kAttributeMixed)
        return;
    if (valueType_ == kAttributeNames) {
        bool present;
        int32_t id;
        stream.readObjectReference(present, id);
        if (!present)
            stream.readTaggedValue();
        return;
    }
    if (stream.readByte() != kEndByte) {
        stream.skip(-1);
        stream.readObjectReference();
    }
}

void CC5Attribute::readValueCount()
{
    readListCount(false);
}

void CC5Attribute::readValueCountEx()
{
    readListCount(true);
}

void CC5Attribute::readListCount(bool acceptsPrefixMarker)
{
    CUtTagStream& stream = tagStream();
    // Without the count flag nothing is read and the list has exactly one element.
    valueCount_ = 1;
    if (!countPrefixed())
        return;
    bool present;
    valueCount_ = stream.readTaggedValue(present);
    const bool prefixMarker = acceptsPrefixMarker && valueCount_ == kMarkerPrefix;
    // An end marker, or an accepted prefix marker, takes the place of the count. The list is then
    // empty and no tagged value follows, unlike after a nonzero count.
    if (!present && (valueCount_ == kMarkerEnd || prefixMarker)) {
        if (prefixMarker) {
            int32_t kind;
            stream.skipToNumber(present, kind);
            stream.readObjectReference();
        }
        valueCount_ = 0;
        return;
    }
    // With the flag set and a count of 3, valueCount_ becomes 3, the next tagged value is dropped
    // here, and the list reader then starts at the first element. A count of 0 has no such extra
    // value.
    if (valueCount_ != 0)
        stream.readTaggedValue();
}

void CC5Attribute::readIntegerList()
{
    CUtTagStream& stream = tagStream();
    stream.requireElements(valueCount_);
    for (int32_t i = 0; i < valueCount_; ++i) {
        bool present;
        // Elements that are markers are not stored, so ints_ can be shorter than valueCount_ and
        // an index into it need not be the position in the record. The raw bytes are overwritten
        // as the loop goes on.
        const int32_t value = stream.readTaggedValue(present, rawBytes_);
        if (present)
            ints_.append(value);
    }
}

void CC5Attribute::readDoubleList()
{
    CUtTagStream& stream = tagStream();
    stream.requireElements(valueCount_);
    for (int32_t i = 0; i < valueCount_; ++i) {
        bool present;
        const double value = stream.readTaggedDouble(present);
        if (present)
            doubles_.append(value);
    }
}

void CC5Attribute::readNameList()
{
    CUtTagStream& stream = tagStream();
    stream.requireElements(valueCount_);
    for (int32_t i = 0; i < valueCount_; ++i) {
        bool present;
        int32_t id;
        CUtStreamString* reference = stream.readObjectReference(present, id);
        if (reference)
            nameValues_.append(reference);
        // An absent reference is followed by one tagged value, which has to be consumed to reach
        // the next element.
        if (!present)
            stream.readTaggedValue();
    }
}

// No count is read for this type, so valueCount_ keeps its initial 1 even when the name turns out
// to be absent.
void CC5Attribute::readOneName()
{
    CUtTagStream& stream = tagStream();
    CUtStreamString* reference = stream.readObjectReference();
    if (reference)
        nameValues_.append(reference);
    else
        stream.readTaggedValue();
}

void CC5Attribute::readMixedList()
{
    CUtTagStream& stream = tagStream();
    stream.requireElements(valueCount_);
    for (int32_t i = 0; i < valueCount_; ++i)
        readMixedElement();
    // Even an empty mixed list has one tagged value behind its count.
    if (valueCount_ == 0)
        stream.readTaggedValue();
}

void CC5Attribute::readMixedElement()
{
    CUtTagStream& stream = tagStream();
    bool present;
    int32_t value = stream.readTaggedValue(present);
    // Two numbers in a row make a complete element: the first is stored and the second dropped. If
    // a marker comes first or second, it is left in value and selects the payload to skip. For
    // example, 7 followed by kMarkerDouble stores 7 and then skips one byte.
    if (present) {
        ints_.append(value);
        value = stream.readTaggedValue(present);
        if (present)
            return;
    }
    switch (value) {
    case kMarkerBlock: {
        const int32_t length = stream.readInt32();
        stream.require(length);
        stream.skip(length);
        stream.readTaggedValue();
        break;
    }
    case kMarkerDouble:
        stream.skip(1);
        break;
    case kMarkerZero:
        stream.skip(2);
        // This extra value is read for a list of one element, with or without a count. In the
        // tolerancing section an end marker found here is put back, so that it is still there for
        // the next read.
        if (!(countPrefixed() && valueCount_ != 1)) {
            const int32_t next = stream.readTaggedValue(present);
            if (!present && next == kMarkerEnd && stream.getContainerKind() == kTolerancingSection)
                stream.skip(-1);
        }
        break;
    case 250: {
        stream.skip(2);
        // A positive length covers one byte less than is stored: 10 means 11 bytes to skip. A
        // length of 0 announces a counted string instead, and a negative one has nothing behind
        // it.
        const int32_t length = stream.readInt32();
        if (length > 0) {
            stream.require(int64_t(length) + 1);
            stream.skip(length + 1);
        } else if (length == 0) {
            stream.readCountedString();
        }
        break;
    }
    case kMarkerEnd:
        stream.readTaggedValue();
        break;
    default:
        break;
    }
}

void CC5Attribute::readBlockBytes()
{
    CUtTagStream& stream = tagStream();
    if (countPrefixed()) {
        bool present;
        valueCount_ = stream.readTaggedValue(present);
        if (!present && valueCount_ == kMarkerEnd)
            return;  // the list ends at once: no step back onto the end marker
        if (present && valueCount_ != 0) {
            stream.readTaggedValue();
            blockByte_ = stream.peekByte();
            // Elements are either plain bytes or tagged values. An int32 tag, or a marker where a
            // number could stand, selects plain bytes; one further byte is then consumed before
            // the elements begin.
            bool byteMode = blockByte_ == kTagInt32;
            if (!byteMode) {
                stream.readTaggedValue(present);
                byteMode = !present;
            }
            if (byteMode)
                stream.readByte();
            stream.requireElements(int64_t(valueCount_) - 1);
            bool seenFF = false, seen91 = false, capture = false;
            // The loop starts at 1 because the first element was dealt with above, so a count of 6
            // leaves five to read.
            for (int32_t i = 1; i < valueCount_; ++i) {
                if (byteMode) {
                    const uint8_t byte = stream.readByte();
                    // Looks for 0xFF, then 0x91, then 0x3C, and keeps the byte right after the
                    // 0x3C. Other bytes may lie between the three. The bytes FF 05 91 3C 2A give
                    // markByte_ 42; a later sequence replaces that value, and a list ending at
                    // 0x3C leaves it unchanged.
                    if (capture) {
                        markByte_ = byte;
                        capture = false;
                    }
                    if (byte == 0xFF) {
                        seenFF = true;
                    } else if (byte == 0x91 && seenFF) {
                        seen91 = true;
                        seenFF = false;
                    } else if (byte == 0x3C && seen91) {
                        capture = true;
                        seen91 = false;
                    }
                } else {
                    const int32_t value = stream.readTaggedValue(present);
                    if (!present && value == kMarkerNamedObject)
                        stream.readByte();
                }
            }
        }
    } else {
        stream.readTaggedValue();
    }
    // The last read may have taken the end byte. It is given back because readTrailer() would
    // otherwise mistake the byte after it for the start of a reference.
    const uint8_t* previous = stream.at(stream.tell() - 1);
    if (previous && *previous == kEndByte)
        stream.skip(-1);
}

void CC5Attribute::readTabular()
{
    CUtTagStream& stream = tagStream();
    if (valueType_ == kAttributeNames) {
        if (CUtStreamString* reference = stream.readObjectReference())
            nameValues_.append(reference);
    } else if (valueType_ == kAttributeIntegers8) {
        readValueCount();
        readIntegerList();
    } else {
        stream.readTaggedValue();
    }
    bool present;
    const int32_t rows = stream.readTaggedValue(present);
    // A marker instead of a row count means that there are no rows.
    if (!present)
        return;
    stream.readTaggedValue();
    stream.requireElements(int64_t(rows) - 1);
    // The row count includes one that is not stored here, so 3 means two rows to read.
    for (int32_t row = 1; row < rows; ++row) {
        const int32_t n = stream.readTaggedValue();
        stream.requireElements(n < 0 ? -int64_t(n) : n);
        // The sign of n tells what the row holds: -4 means four references, 4 means four values,
        // so at most one of the two loops runs. The negation is done in 64 bits because the
        // smallest int32 has no positive counterpart. The contents are dropped.
        for (int64_t i = 0; i < -int64_t(n); ++i)
            stream.readObjectReference();
        for (int32_t i = 0; i < n; ++i) {
            const uint8_t tag = stream.peekByte();
            if (tag >= kMarkerDouble && tag <= kMarkerMinusOne)
                stream.readTaggedDouble(present);
            else
                stream.readTaggedValue();
        }
    }
}

void CC5Attribute::readBlockList()
{
    CUtTagStream& stream = tagStream();
    readValueCountEx();
    if (valueType_ == kAttributeBlockList && stream.getVersion() >= kBlockListColumnsVersion) {
        const CUtStreamString* columns = stream.readObjectReference();
        // The text of the first reference is itself the decimal number of column references behind
        // it. Text that is not a number gives 0, and then none are read.
        const int64_t m = columns && columns->getText() ? std::strtol(columns->getText(), nullptr, 10) : 0;
        stream.requireElements(m > 0 ? m : 0);
        for (int64_t i = 0; i < m; ++i)
            stream.readObjectReference();
    }
    stream.requireElements(valueCount_);
    for (int32_t i = 0; i < valueCount_; ++i) {
        bool present;
        int32_t kind = 0;
        int32_t blockId = -1;
        const int32_t value = stream.skipValue(present, kind, blockName_, blockId);
        // One block id is stored per element, -1 when there is none, so blockIds_ follows the
        // element order. ints_ and nameValues_ do not: a positive value adds one integer, -3
        // announces three references, and 0 adds nothing.
        blockIds_.append(blockId);
        if (present && value > 0) {
            ints_.append(value);
        } else if (present && value < 0) {
            stream.requireElements(-int64_t(value));
            for (int64_t k = 0; k < -int64_t(value); ++k)
                if (CUtStreamString* reference = stream.readObjectReference())
                    nameValues_.append(reference);
        }
    }
}

// Moves the cursor past a group of values without storing them. Where an end marker is met it is
// left in the stream for the caller.
void CC5Attribute::skipNamedValues()
{
    CUtTagStream& stream = tagStream();
    bool flag = false;
    if (stream.getContainerKind() == kProductSectionOfPart)
        stream.readTaggedValue(flag);
    if (!flag) {
        stream.readByte();
    } else {
        // A byte below kTagInt32 is complete in itself. A larger one starts a tagged value and is
        // read again as such, unless it is the end byte, which the next test needs to see.
        const uint8_t b = stream.readByte();
        if (b >= kTagInt32) {
            stream.skip(-1);
            if (b != kEndByte)
                stream.readTaggedValue();
        }
    }
    if (stream.readByte() == kEndByte) {
        stream.skip(-1);
        return;
    }
    for (int group = 0; group < 2; ++group) {
        bool present;
        const int32_t n = stream.readTaggedValue(present);
        if (!present && n == kMarkerEnd) {
            stream.skip(-1);
            return;
        }
        if (n > 0) {
            stream.requireElements(n);
            for (int32_t i = 0; i < n; ++i)
                stream.readTaggedValue();
        }
    }
}
