/*
 * Reads a feature object from the tagged stream in three steps and then answers questions about
 * it. The constructor reads the header: name, ids, type and attributes. readBody and readExtension
 * then pick up at the stream's cursor, so they must run in that order, each at the bytes that
 * belong to it. The body depends on the header, because its named values are matched to attributes
 * through attributeByNameId_ and its layout varies with the feature's type. A type is defined
 * once, by the feature that carries the definition, and other features share it by pointing at
 * that feature through typeObject_. The accessors only look at what was read and answer with null,
 * -1 or false when there is nothing.
 */
#include "reader/features/c5_feature.h"

#include <cstring>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_value_record.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/visu_value_lists.h"
#include "reader/util/stream_string.h"
#include "reader/util/tag_stream.h"

namespace {

constexpr uint8_t kEndByte = 0xFE;
constexpr uint8_t kSixteenByteBlob = 0xF6;
constexpr uint8_t kNoExtensionByte = 0x81;
constexpr int32_t kInstanceNumberAbsent = 234;
// CC5AnnotationKind leaves a gap at 11; features report that number, not data objects.
// kOtherAnnotationKind has to stay equal to kAnnotationOther there.
constexpr int kLeaderAnnotationKind = 11;
constexpr int kOtherAnnotationKind = 12;
// A feature with a third header value is written by streams above this version.
constexpr int kThirdHeaderValueAfter = 141;
// Bodies of flags kind 13 name their first number's owner above this version.
constexpr int kNamedFirstNumberAfter = 143;
constexpr int kNamedFirstNumberFlagsKind = 13;
constexpr int kShortBlockByte = 229;
constexpr int kShortDoubleByte = 230;
constexpr int kShortPrefixByte = 253;

// How many leading numbers a body holds, by the low four bits of its flags.
constexpr int kLeadingNumbers[16] = {1, 2, 2, 3, 2, 3, 3, 4, 1, 0, 1, 0, 2, 3, 3, 4};

// A marker and a number can carry the same value, and only the present flag tells them apart. The
// number 234 read with present set is a real value, while 234 with present clear matches
// kInstanceNumberAbsent.
bool isMarker(bool present, int32_t value, int32_t marker)
{
    return !present && value == marker;
}

// The bytes after the attributes that start the next object or end the
// directory: no value record stands before them.
bool startsNextObject(uint8_t byte)
{
    switch (byte) {
    case 222:
    case 0:
    case 2:
    case 3:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

}  // namespace

CC5Feature::CC5Feature(CC5FeatureContainer* container) : CC5Feature(container, kObjectFeature)
{
}

CC5Feature::CC5Feature(CC5FeatureContainer* container, int32_t objectKind)
    : CC5SectionObject(container, objectKind), catalogIndex_(kUnknownCatalog)
{
    try {
        readHeader();
    } catch (...) {
        // C++ runs no destructor for an object whose constructor throws, so a header that fails
        // halfway has to be released here before the exception travels on.
        release();
        throw;
    }
}

CC5Feature::~CC5Feature()
{
    release();
}

void CC5Feature::release()
{
    attributes_.clear();
    parentIds_.clear();
    visuValues_.clear();
}

void CC5Feature::readHeader()
{
    if (isShortForm())
        readShortHeader();
    else
        readFullHeader();
}

void CC5Feature::readFullHeader()
{
    CUtTagStream& stream = tagStream();
    name_ = stream.readObjectReference();
    bool present = false;
    headerValues_[0] = stream.readTaggedValue(present);
    headerValues_[1] = stream.readTaggedValue(present);
    if (stream.getVersion() > kThirdHeaderValueAfter)
        headerValues_[2] = stream.readTaggedValue(present);
    // The flag tested here belongs to the last header value read: the third one above version 141,
    // the second one otherwise. If that value was a marker, no fourth value is in the stream and
    // kMarkerEnd stands in for it.
    headerValue4_ = present ? stream.readTaggedValue() : kMarkerEnd;
    // The byte is consumed whatever it holds. The 16 bytes are passed over only when the fourth
    // value is kMarkerEnd as well.
    if (stream.readByte() == kSixteenByteBlob && headerValue4_ == kMarkerEnd)
        stream.skip(16);
    kindByte_ = stream.readByte();

    instanceNumber_ = stream.readTaggedValue(present);
    // This marker puts one extra byte before the instance number, so the number is read again
    // behind it. The second read may itself give the absent marker, which is why that test comes
    // afterwards.
    if (isMarker(present, instanceNumber_, kMarkerNamedObject)) {
        stream.readByte();
        instanceNumber_ = stream.readTaggedValue(present);
    }
    if (isMarker(present, instanceNumber_, kInstanceNumberAbsent)) {
        instanceNumber_ = 0;
        // With no instance number there is no fifth value to read either; the marker's own code is
        // kept in its place.
        headerValue5_ = kInstanceNumberAbsent;
    } else {
        headerValue5_ = stream.readTaggedValue();
    }

    id_ = stream.readRawInt32();
    readListedNames();
    readType();
    readAttributes();
    // The end byte is consumed but next still holds it, and it is not among the bytes that start
    // another object, so a value record is read after it. Any other byte stays in the stream for
    // whichever reader comes next.
    const uint8_t next = stream.peekByte();
    if (next == kEndByte)
        stream.readByte();
    if (!startsNextObject(next))
        readValueRecord();
    // Registered once the header is whole, so that a header cut short leaves
    // nothing behind in the container.
    if (typeObject_ == this && container_)
        container_->registerTypeObject(this);
}

void CC5Feature::readListedNames()
{
    CUtTagStream& stream = tagStream();
    listedNameCount_ = stream.readTaggedValue();
    // Every name reference takes at least one byte.
    if (listedNameCount_ > 0)
        stream.require(listedNameCount_);
    // The references must all be consumed to reach the type, but only the last one is kept. A zero
    // or negative count reads none.
    for (int32_t i = 0; i < listedNameCount_; ++i)
        lastListedName_ = stream.readObjectReference();
}

// Three outcomes matter. A plain number means the feature has no type; a block marker means the
// definition follows and this feature becomes its own type object; a prefix marker is followed by
// the number of a type object already registered in the container. In the last case typeIndex_ and
// catalogIndex_ of this feature are not filled, so go through getTypeIndex and getCatalogIndex
// rather than the fields.
void CC5Feature::readType()
{
    CUtTagStream& stream = tagStream();
    bool present;
    typeSlot_ = stream.readTaggedValue(present);
    if (present) {
        untyped_ = 1;
        return;
    }
    if (typeSlot_ == kMarkerBlock) {
        CC5TypeDefinition type;
        readTypeDefinition(type);
        typeIndex_ = type.typeIndex;
        catalogIndex_ = type.catalogIndex;
        typeExtra_ = stream.readTaggedValue();
        typeObject_ = this;
    } else if (typeSlot_ == kMarkerPrefix) {
        const int32_t k = stream.readTaggedValue();
        typeObject_ = container_ ? container_->getTypeObject(k) : nullptr;
    }
}

void CC5Feature::readAttributes()
{
    CUtTagStream& stream = tagStream();
    // Every record consumes at least its flags and value type bytes.
    while (stream.peekByte() != kEndByte) {
        auto* attribute = new CC5Attribute();
        attributes_.append(attribute);
        // When two attributes share a name id, the later one takes the map entry while attributes_
        // keeps both. Body values then go to the later one.
        attributeByNameId_[attribute->getNameId()] = attribute;
    }
    stream.readByte();
}

void CC5Feature::readValueRecord()
{
    valueRecord_ = std::make_unique<CC5ValueRecord>();
}

void CC5Feature::readShortHeader()
{
    CUtTagStream& stream = tagStream();
    name_ = stream.readObjectReference();
    stream.readObjectReference();
    headerValues_[0] = stream.readTaggedValue();
    headerValues_[1] = stream.readTaggedValue();
    kindByte_ = stream.readByte();
    id_ = stream.readRawInt32();
    listedNameCount_ = stream.readTaggedValue();

    bool nonPositiveValue = false;
    switch (stream.readByte()) {
    case kShortBlockByte: {
        // The length is checked against the stream before the skip, since it comes straight from
        // the data.
        const int32_t length = stream.readInt32();
        stream.require(length);
        stream.skip(length);
        nonPositiveValue = stream.readTaggedValue() <= 0;
        break;
    }
    case kShortDoubleByte:
        stream.readByte();
        break;
    case kShortPrefixByte:
        stream.readTaggedValue();
        break;
    default:
        break;
    }
    if (stream.readByte() == kEndByte)
        return;
    // The byte was not the end byte, so it already belongs to the next item and is put back.
    stream.skip(-1);
    // A block whose trailing value was zero or negative has no reference and value here. The other
    // cases leave the flag false and do read them.
    if (!nonPositiveValue) {
        stream.readObjectReference();
        stream.readTaggedValue();
    }
    stream.readTaggedValue();
    stream.readByte();
}

void CC5Feature::readBody()
{
    CUtTagStream& stream = tagStream();
    if (isShortForm()) {
        stream.readByte();
        return;
    }
    flags_ = stream.readByte();
    bool firstEnded = false;
    bool lastEnded = false;
    readLeadingNumbers(firstEnded, lastEnded);
    if (isUntyped()) {
        // An untyped feature carries extra values whose number depends on the leading numbers. If
        // the first was an end marker, an optional reference with its value comes before one more
        // value; otherwise one value follows unless the last was an end marker. With no leading
        // numbers at all, as for flags kinds 9 and 11, both flags stay false and one value is
        // read.
        if (firstEnded) {
            if (stream.readObjectReference())
                stream.readTaggedValue();
            stream.readTaggedValue();
        } else if (!lastEnded) {
            stream.readTaggedValue();
        }
    }
    // This type has its own layout, closed by an end marker, and so returns before the trailing
    // value that other features read.
    if (isOfKind(kCatalogProductModel, kTypeContextRepository)) {
        skipRepositoryValues();
        return;
    }
    readNamedValues();
    stream.readTaggedValue();
}

// The low four bits of the flags pick the count: flags 0x17 give kind 7 and therefore four
// numbers. Only present, positive numbers become parent ids, so there can be fewer parents than
// numbers. lastEnded is overwritten on each pass and ends up describing the last number, while
// firstEnded keeps the answer for the first.
void CC5Feature::readLeadingNumbers(bool& firstEnded, bool& lastEnded)
{
    CUtTagStream& stream = tagStream();
    const int flagsKind = flags_ & 15;
    for (int i = 0; i < kLeadingNumbers[flagsKind]; ++i) {
        bool present;
        int32_t kind = 0;
        const int32_t number = stream.skipToNumber(present, kind);
        if (present && number > 0)
            parentIds_.append(number);
        lastEnded = isMarker(present, number, kMarkerEnd);
        if (i == 0) {
            firstEnded = lastEnded;
            if (flagsKind == kNamedFirstNumberFlagsKind && stream.getVersion() > kNamedFirstNumberAfter) {
                stream.readObjectReference();
                stream.readTaggedValue();
            }
        }
    }
}

// Works in rounds: skip values for as long as a name reference leads to a known attribute, then
// read one tagged value. Only an end marker in that place finishes the loop.
void CC5Feature::skipRepositoryValues()
{
    CUtTagStream& stream = tagStream();
    for (;;) {
        const int32_t start = stream.tell();
        while (CC5Attribute* attribute = findAttributeByNameRef())
            attribute->skipNamedValues();
        bool present;
        const int32_t value = stream.readTaggedValue(present);
        if (isMarker(present, value, kMarkerEnd))
            return;
        // A round that consumed nothing would repeat for ever.
        if (stream.tell() == start)
            stream.fail();
    }
}

void CC5Feature::readNamedValues()
{
    while (CC5Attribute* attribute = findAttributeByNameRef())
        attribute->readBlockList();
}

// Null has two meanings: no reference stood at the cursor, or its id belongs to none of this
// feature's attributes. Callers end their loop on both.
CC5Attribute* CC5Feature::findAttributeByNameRef()
{
    bool present = false;
    int32_t id = 0;
    if (!tagStream().readObjectReference(present, id))
        return nullptr;
    const auto found = attributeByNameId_.find(id);
    return found == attributeByNameId_.end() ? nullptr : found->second;
}

void CC5Feature::readExtension()
{
    CUtTagStream& stream = tagStream();
    if (isShortForm()) {
        if (stream.readByte() == kNoExtensionByte)
            return;
        stream.skip(-1);
    }
    bool present;
    int32_t count;
    // Leading zero counts are passed over: for the values 0, 0, 3 the count becomes 3. A marker
    // also stops the loop.
    do
        count = stream.readTaggedValue(present);
    while (present && count == 0);
    if (isMarker(present, count, kMarkerEnd) && stream.atEnd())
        return;
    // count is passed by reference, so the counted values that follow start from whatever the
    // name-only reader leaves in it.
    if (hasNameOnlyVisuValues(stream.getVersion(), false))
        readNameOnlyValues(count);
    readVisuValues(count);
}

void CC5Feature::readNameOnlyValues(int32_t& count)
{
    readNameOnlyVisuValues(visuValues_, count);
}

void CC5Feature::readVisuValues(int32_t count)
{
    readCountedVisuValues(visuValues_, count);
}

int CC5Feature::getAnnotationKind() const
{
    const char* name = getName();
    return name && std::strcmp(name, "DrwLeader") == 0 ? kLeaderAnnotationKind : kOtherAnnotationKind;
}

CC5Attribute* CC5Feature::getAttributeByNameIndex(int i) const
{
    // The addition is done unsigned so that a large index wraps instead of overflowing a signed
    // integer.
    const auto found = attributeByNameId_.find(static_cast<int32_t>(static_cast<uint32_t>(i) + kNameIdBase));
    return found == attributeByNameId_.end() ? nullptr : found->second;
}

CC5SectionObject* CC5Feature::findObjectInContainer(int32_t id) const
{
    return container_ ? container_->findObjectInList(id) : nullptr;
}

CC5Feature* CC5Feature::findFeatureInContainer(int32_t id) const
{
    return container_ ? container_->findObjectById(id) : nullptr;
}

bool CC5Feature::isIntegerLiteral() const
{
    return valueRecord_ && valueRecord_->isInteger();
}

bool CC5Feature::isRealLiteral() const
{
    return valueRecord_ && valueRecord_->isReal();
}

bool CC5Feature::isStringLiteral() const
{
    return valueRecord_ && valueRecord_->isString();
}

bool CC5Feature::hasLiteralMagnitude() const
{
    return valueRecord_ && valueRecord_->hasMagnitude();
}

// -1 can also be a genuine value, so ask isIntegerLiteral first when the difference matters. The
// same holds for getRealValue and isRealLiteral.
int32_t CC5Feature::getIntegerValue() const
{
    return valueRecord_ ? valueRecord_->getIntValue() : -1;
}

double CC5Feature::getRealValue() const
{
    return valueRecord_ ? valueRecord_->getRealValue() : -1.0;
}

const char* CC5Feature::getStringValue() const
{
    return valueRecord_ ? valueRecord_->getStringValue() : nullptr;
}

const char* CC5Feature::getMagnitudeName() const
{
    return valueRecord_ ? valueRecord_->getMagnitudeName() : nullptr;
}

int32_t CC5Feature::getTypeIndex() const
{
    return typeObject_ ? typeObject_->typeIndex_ : -1;
}

int32_t CC5Feature::getCatalogIndex() const
{
    if (!typeObject_)
        return kUnknownCatalog;
    const int32_t catalog = typeObject_->catalogIndex_;
    // A catalog number outside the table becomes kUnknownCatalog, so getTypeName never passes a
    // raw number from the stream as the catalog.
    return catalog >= 0 && catalog < kCatalogCount ? catalog : kUnknownCatalog;
}

const char* CC5Feature::getTypeName() const
{
    if (!typeObject_)
        return nullptr;
    return getCatalogTypeName(getCatalogIndex(), getTypeIndex());
}

const char* CC5Feature::getTypeNameIfKnown() const
{
    return getTypeIndex() < 0 ? nullptr : getTypeName();
}

bool CC5Feature::isOfKind(int catalog, int typeIndex) const
{
    return getCatalogIndex() == catalog && getTypeIndex() == typeIndex;
}

bool CC5Feature::isBooleanOperation() const
{
    const int32_t type = getTypeIndex();
    // This is a range test, so any type number placed between kTypeAdd and kTypeTrim counts as a
    // boolean operation too.
    return getCatalogIndex() == kCatalogPartDesign && type >= kTypeAdd && type <= kTypeTrim;
}

CC5Attribute* CC5Feature::getAttribute(int i) const
{
    return i >= 0 && i < getAttributeCount() ? attributes_[static_cast<size_t>(i)] : nullptr;
}

// The first attribute of that name wins, unlike the lookup by name id, where the last one does.
CC5Attribute* CC5Feature::findAttribute(const char* name) const
{
    if (!name)
        return nullptr;
    for (CC5Attribute* attribute : attributes_) {
        const char* own = attribute->getName();
        if (own && std::strcmp(own, name) == 0)
            return attribute;
    }
    return nullptr;
}

CC5SectionObject* CC5Feature::findLinkedObjectByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (CC5Attribute* attribute : attributes_) {
        const char* own = attribute->getName();
        const int32_t type = attribute->getValueType();
        if (!own || std::strcmp(own, name) != 0 || (type != kAttributeObjectIds && type != kAttributeLinks))
            continue;
        // Ids that resolve to nothing are passed over, and the search goes on to later attributes
        // of the same name before giving up with null.
        for (int i = 0; i < attribute->getIntCount(); ++i)
            if (CC5SectionObject* object = findObjectInContainer(attribute->getInt(i)))
                return object;
    }
    return nullptr;
}

int32_t CC5Feature::getParentId(int i) const
{
    // Stored parent ids are positive, so -1 cannot be mistaken for one.
    return i >= 0 && i < getParentCount() ? parentIds_[static_cast<size_t>(i)] : -1;
}

const CC5VisuValue* CC5Feature::getVisuValue(int i) const
{
    return i >= 0 && i < getVisuValueCount() ? visuValues_[static_cast<size_t>(i)] : nullptr;
}

bool CC5Feature::hasVisuValue(const char* name) const
{
    return hasNamedVisuValue(visuValues_, name);
}

// A null feature is of no kind, which lets callers, including the two tests below, pass the result
// of a lookup without checking it.
bool isFeatureOfKind(const CC5Feature* feature, int catalog, int typeIndex)
{
    return feature && feature->isOfKind(catalog, typeIndex);
}

bool isBodyFeature(const CC5Feature* feature)
{
    return isFeatureOfKind(feature, kCatalogMechMod, kTypeMechanicalTool) ||
           isFeatureOfKind(feature, kCatalogMechMod, kTypeHybridBody);
}

bool isBodyOrSetFeature(const CC5Feature* feature)
{
    return isBodyFeature(feature) || isFeatureOfKind(feature, kCatalogMechMod, kTypeGeometricalSet);
}
