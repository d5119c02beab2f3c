/*
 * Reads one data object, which is either a location or an annotation, and answers questions about
 * its place among the features. The constructor reads the header, and readBody() and
 * readExtension() continue from the same stream cursor, so they have to run in that order. What
 * the header finds, such as the form, the end flag and the members, steers the two later stages.
 * Parents and children are kept as ids and looked up in the container when asked for. The tree
 * walks at the end use them to collect supports and limit locations.
 */
#include "reader/features/c5_data_object.h"

#include <cstring>
#include <set>
#include <vector>

#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_catalogs.h"
#include "reader/util/stream_string.h"
#include "reader/util/tag_stream.h"

namespace {

constexpr uint8_t kEndByte = 0xFE;
constexpr uint8_t kNoExtensionByte = 0x81;
// Entries whose values reach these numbers carry trailing values.
constexpr int32_t kLongEntryValue = 7168;
constexpr int32_t kShortEntryValue = 3072;
// The block id of a member link lies at this offset of its block.
constexpr int32_t kLinkBlockIdOffset = 25;
// Members whose type code is above this read a second link list.
constexpr int kSingleLinkListCodes = 1000;
// Kinds of the entries of an annotation extension.
constexpr int32_t kEntryDouble = 6;
constexpr int32_t kEntryBytes = 13;
constexpr int32_t kEntryInteger = 5;
constexpr int32_t kEntryIntegerAlt = 2;
constexpr uint8_t kEntryDoubleBlock = 0xED;
constexpr uint8_t kEntryRawDouble = 0xE6;
constexpr uint8_t kEntryDataBytesAbove = 0xE8;

// A missing name counts as no location name, so an object without name and type name is read as an
// annotation.
bool isLocationName(const char* name)
{
    return name && (std::strcmp(name, "CATEarlySpecBrpLocation") == 0 || std::strcmp(name, "data") == 0 ||
                    std::strcmp(name, "BrpLocation") == 0);
}

// Prefix tests accept longer type names, whereas annotationKindOfTypeName() compares whole ones.
// "CATTPSTextX" would pass as a text here and still get kAnnotationOther there.
bool startsWith(const char* text, const char* prefix)
{
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

struct AnnotationKindName {
    const char* typeName;
    int kind;
};

// Several type names share a kind: "CATTPSTarget" and "CATTPSNonSemanticTarget" both give
// kAnnotationDatumTarget.
constexpr AnnotationKindName kAnnotationKinds[] = {
    {"CATTPSSet", kAnnotationSet},
    {"CATTPSView", kAnnotationView},
    {"CATTPSText", kAnnotationText},
    {"CATTPSFlagNote", kAnnotationFlagNote},
    {"CATTPSDatum", kAnnotationDatum},
    {"CATTPSNonSemanticDatum", kAnnotationDatum},
    {"CATTPSTarget", kAnnotationDatumTarget},
    {"CATTPSNonSemanticTarget", kAnnotationDatumTarget},
    {"CATTPSReferenceFrame", kAnnotationReferenceFrame},
    {"CATTPSNonSemanticGDT", kAnnotationTolerance},
    {"CATTPSToleranceWithDRF", kAnnotationTolerance},
    {"CATTPSToleranceWithoutDRF", kAnnotationTolerance},
    {"CATTPSRoughness", kAnnotationRoughness},
    {"CATTPSDimension", kAnnotationDimension},
    {"CATTPSNonSemanticDimension", kAnnotationDimension},
    {"CATTPSCoordDim", kAnnotationCoordinateDimension},
};

}  // namespace

int annotationKindOfTypeName(const char* typeName)
{
    if (!typeName)
        return kAnnotationOther;
    for (const AnnotationKindName& entry : kAnnotationKinds)
        if (std::strcmp(entry.typeName, typeName) == 0)
            return entry.kind;
    return kAnnotationOther;
}

CC5DataObject::CC5DataObject(CC5FeatureContainer* container) : CC5SectionObject(container, kObjectDataObject)
{
    try {
        readHeader();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the lists filled
        // so far are emptied by hand before the exception goes on.
        release();
        throw;
    }
}

CC5DataObject::~CC5DataObject()
{
    release();
}

void CC5DataObject::release()
{
    locationCodes_.clear();
    locationValues_.clear();
    parentIds_.clear();
    childIds_.clear();
    tpsObjects_.clear();
    visuValues_.clear();
}

void CC5DataObject::readHeader()
{
    CUtTagStream& stream = tagStream();
    name_ = stream.readObjectReference();
    typeName_ = stream.readObjectReference();
    // This must come before the form is chosen: an object that has just the type name "data" is a
    // location because of it.
    if (!name_)
        name_ = typeName_;
    if (isLocationName(getName())) {
        readLocationHeader();
    } else {
        isAnnotation_ = 1;
        annotationKind_ = annotationKindOfTypeName(getTypeName());
        readAnnotationHeader();
    }
}

void CC5DataObject::readLocationHeader()
{
    CUtTagStream& stream = tagStream();
    stream.readByte();
    id_ = stream.readRawInt32();
    stream.readTaggedValue();
    stream.readTaggedValue();
    readLocationEntries();
}

void CC5DataObject::readLocationEntries()
{
    CUtTagStream& stream = tagStream();
    const int32_t entries = stream.readTaggedValue();
    stream.requireElements(entries);
    // Declared outside the loop on purpose of the format: the number of trailing values set by one
    // entry also holds for the following entries until another entry changes it.
    int trailing = 0;
    for (int32_t i = 0; i < entries; ++i) {
        entryName_ = stream.readObjectReference();
        readLocationBlock();
        const int32_t a = stream.readTaggedValue();
        stream.readTaggedValue();
        // A zero here ends the whole list, even when the count promised more entries.
        if (a == 0)
            return;
        const int32_t b = stream.readTaggedValue();
        // An entry with a = 7168 has 4 trailing values. One with a = 3072 has 3, and since that
        // test comes second it wins even when b is 7168 or more.
        if (a >= kLongEntryValue || b >= kLongEntryValue)
            trailing = 4;
        if (a == kShortEntryValue)
            trailing = 3;
        // Once the end byte was seen, this entry and those after it have no pairs. They carry one
        // value more than the trailing number: one for 0, five for 4.
        if (endSeen_) {
            for (int k = 0; k <= trailing; ++k)
                stream.readTaggedValue();
            continue;
        }
        stream.requireElements(b);
        for (int32_t pair = 0; pair < b; ++pair) {
            bool present;
            // Each pair is a value to keep and a count of values to drop. The sequence 12, 2, 40,
            // 41 stores 12 and passes over 40 and 41.
            const int32_t value = stream.readTaggedValue(present);
            if (present)
                locationValues_.append(value);
            const int32_t skipped = stream.readTaggedValue();
            stream.requireElements(skipped);
            for (int32_t k = 0; k < skipped; ++k)
                stream.readTaggedValue();
        }
        for (int k = 0; k < trailing; ++k)
            stream.readTaggedValue();
    }
}

void CC5DataObject::readLocationBlock()
{
    CUtTagStream& stream = tagStream();
    // The end byte can stand in place of a block. The flag set here also makes readLocationBody()
    // expect its short form.
    if (stream.peekByte() == kEndByte) {
        stream.readByte();
        endSeen_ = 1;
        return;
    }
    CUtStreamString* name = stream.readObjectReference();
    // The block's name just fills gaps; names from the header are kept.
    if (!name_)
        name_ = name;
    if (!typeName_)
        typeName_ = name;
    const int32_t codes = stream.readTaggedValue();
    stream.requireElements(codes);
    // Codes of successive entries go into one list in reading order, without a mark where one
    // entry ends. CC5CellVisu compares such a list as a whole.
    for (int32_t k = 0; k < codes; ++k)
        locationCodes_.append(stream.readTaggedValue());
}

void CC5DataObject::readAnnotationHeader()
{
    CUtTagStream& stream = tagStream();
    stream.readByte();
    id_ = stream.readRawInt32();
    stream.readTaggedValue();
    stream.readTaggedValue();
    tpsCount_ = stream.readTaggedValue();
    // Every member block starts with two name references.
    stream.requireElements(tpsCount_);
    for (int32_t i = 0; i < tpsCount_; ++i) {
        auto* member = new CC5TpsObject();
        // The member is in the list before it is read, so release() still finds it there when
        // reading throws.
        tpsObjects_.append(member);
        member->read();
    }
    stream.readTaggedValue();
}

// The form was fixed by the header, so the same choice is made here and in readExtension().
void CC5DataObject::readBody()
{
    if (isAnnotation_)
        readAnnotationBody();
    else
        readLocationBody();
}

void CC5DataObject::readLocationBody()
{
    CUtTagStream& stream = tagStream();
    bool present;
    // The short form after an end byte gives no parents and no children; its values are read to
    // move the cursor.
    if (endSeen_) {
        stream.readTaggedValue(present);
        if (present) {
            stream.readTaggedValue();
            return;
        }
        // Whether one or two values follow shows only after reading both. If the second is a
        // named-object marker, both are consumed; otherwise the cursor returns to the start and
        // takes just the first.
        const int32_t start = stream.tell();
        stream.readTaggedValue();
        const int32_t second = stream.readTaggedValue(present);
        if (second == kMarkerNamedObject && !present)
            return;
        stream.seek(start);
        stream.readTaggedValue();
        return;
    }
    stream.readTaggedValue();
    const int32_t p1 = stream.readTaggedValue(present);
    if (present)
        parentIds_.append(p1);
    // A 1 means that there is no second parent. After any other value one more is read, and it
    // becomes a parent if it is a number.
    if (stream.readTaggedValue() != 1) {
        const int32_t p2 = stream.readTaggedValue(present);
        if (present)
            parentIds_.append(p2);
    }
    stream.readTaggedValue();
    const int32_t p3 = stream.readTaggedValue(present);
    if (present) {
        // The third place holds either a parent id or a block of bytes, which is skipped using its
        // stored length.
        parentIds_.append(p3);
    } else if (p3 == kMarkerBlock) {
        const int32_t length = stream.readInt32();
        stream.require(length);
        stream.skip(length);
    }
    stream.readTaggedValue();
    const int32_t children = stream.readTaggedValue();
    stream.requireElements(children);
    // The child ids are stored unchecked; an id without an object is passed over later, when the
    // tree is walked.
    for (int32_t k = 0; k < children; ++k)
        childIds_.append(stream.readTaggedValue());
}

void CC5DataObject::readAnnotationBody()
{
    CUtTagStream& stream = tagStream();
    const char* typeName = getTypeName();
    bool present;
    int32_t v = stream.readTaggedValue(present);
    const bool carriesOwnerAfterEnd =
        startsWith(typeName, "CATMmrRGE") || startsWith(typeName, "CATTPSSet") || startsWith(typeName, "CATDrwDimensionEarly");
    // For these types an end marker may come before the owner's id, so the id is the value after
    // it.
    if (carriesOwnerAfterEnd && !present && v == kMarkerEnd)
        v = stream.readTaggedValue();
    const bool textOrView = startsWith(typeName, "CATTPSText") || startsWith(typeName, "CATTPSView");
    for (CC5TpsObject* member : tpsObjects_) {
        const int code = member->getTypeCode();
        // The type code decides how many link lists a member has: none below 1, one from 1 to
        // 1000, two from 1001 on. A wrong number here would misplace the cursor for all later
        // members.
        const int passes = code < 1 ? 0 : (code <= kSingleLinkListCodes ? 1 : 2);
        for (int pass = 0; pass < passes; ++pass) {
            const int32_t start = stream.tell();
            const int32_t a = stream.readTaggedValue();
            // A value above the member count is followed by one more before the links. With 3
            // members, a 5 here causes the extra read and a 2 does not.
            if (a > tpsCount_) {
                stream.readTaggedValue();
            } else if (textOrView && pass == 0 && a > getTpsObjectCount()) {
                stream.seek(start);
                v = stream.readTaggedValue();
                stream.readTaggedValue();
            }
            readMemberLinks(*member);
        }
    }
    // The owner is added after the members have been read, because v can still change in the loop.
    // It is the one parent this method adds.
    parentIds_.append(v);
    // The closing end byte is optional and is taken when it is there.
    if (stream.peekByte() == kEndByte)
        stream.readByte();
}

void CC5DataObject::readMemberLinks(CC5TpsObject& member)
{
    CUtTagStream& stream = tagStream();
    const int32_t links = stream.readTaggedValue();
    stream.requireElements(links);
    for (int32_t k = 0; k < links; ++k) {
        if (stream.peekByte() == kMarkerBlock) {
            stream.readByte();
            const int32_t length = stream.readInt32();
            stream.require(length);
            const int32_t blockStart = stream.tell();
            // The id is picked out of the block and the cursor is then set by the block's length.
            // With a block starting at 100 and 40 bytes long, the id is read at 125 and reading
            // resumes at 140.
            stream.skip(kLinkBlockIdOffset);
            member.addLinkBlockId(stream.readInt32(1));
            stream.seek(blockStart + length);
        }
        // Every link has an object id, but just those with a block add a block id, so the two
        // lists of the member can differ in length.
        member.addLinkedObjectId(stream.readTaggedValue());
    }
}

void CC5DataObject::readExtension()
{
    CUtTagStream& stream = tagStream();
    // This byte alone stands for a missing extension and is used up. Any other byte is the
    // beginning of the extension and is put back.
    if (stream.readByte() == kNoExtensionByte)
        return;
    stream.skip(-1);
    if (isAnnotation_)
        readAnnotationExtension();
    else
        readLocationExtension();
}

void CC5DataObject::readLocationExtension()
{
    CUtTagStream& stream = tagStream();
    bool present;
    int32_t count;
    do
        count = stream.readTaggedValue(present);
    while (present && count == 0);
    if (!present && count == kMarkerEnd) {
        // The end marker is put back and counts as an empty list, so its numeric value is not
        // taken for a number of entries.
        stream.skip(-1);
        count = 0;
    }
    if (hasNameOnlyVisuValues(stream.getVersion(), true))
        readNameOnlyVisuValues(visuValues_, count);
    readCountedVisuValues(visuValues_, count);
}

void CC5DataObject::readAnnotationExtension()
{
    CUtTagStream& stream = tagStream();
    bool present;
    int32_t count;
    do
        count = stream.readTaggedValue(present);
    while (present && count == 0);
    stream.requireElements(count);
    // Kept across the entries: one without an integer of its own gets the last integer read before
    // it, or -1 if there was none. With an entry of kind 5 holding 4 and then one of kind 6, both
    // get 4.
    int32_t integerInHand = -1;
    for (int32_t i = 0; i < count; ++i) {
        auto* value = new CC5VisuValue();
        visuValues_.append(value);
        value->readName();
        const int32_t kind = stream.readTaggedValue();
        if (kind == kEntryDouble) {
            // The double is read to move the cursor and is not stored.
            stream.readTaggedDouble(present);
        } else if (kind == kEntryBytes) {
            // This kind has several layouts, told apart by the first byte: a tagged double with a
            // value and six bytes behind it, eight raw bytes, or data whose length is the distance
            // of the lead byte from kMarkerDouble. Other lead bytes have nothing behind them.
            if (stream.peekByte() == kEntryDoubleBlock) {
                stream.readTaggedDouble(present);
                stream.readTaggedValue();
                stream.skip(6);
            } else {
                const uint8_t lead = stream.readByte();
                if (lead == kEntryRawDouble)
                    stream.skip(8);
                else if (lead > kEntryDataBytesAbove)
                    value->readBytes(lead - kMarkerDouble);
            }
        } else if (kind == kEntryInteger || kind == kEntryIntegerAlt) {
            integerInHand = stream.readTaggedValue();
        }
        value->setIntValue(integerInHand);
    }
}

const char* CC5DataObject::getTypeName() const
{
    return typeName_ ? typeName_->getText() : nullptr;
}

const char* CC5DataObject::getEntryName() const
{
    return entryName_ ? entryName_->getText() : nullptr;
}

bool CC5DataObject::hasParentId(int32_t id) const
{
    for (int32_t parent : parentIds_)
        if (parent == id)
            return true;
    return false;
}

CC5DataObject* CC5DataObject::findDataObjectThroughContainer(int32_t id) const
{
    return container_ ? container_->findDataObjectById(id) : nullptr;
}

CC5TpsObject* CC5DataObject::getTpsObject(int i) const
{
    return i >= 0 && i < getTpsObjectCount() ? tpsObjects_[static_cast<size_t>(i)] : nullptr;
}

CC5TpsObject* CC5DataObject::findTpsObject(const char* name) const
{
    if (!name)
        return nullptr;
    // Members without a name are passed over, and of several with the same name the first one read
    // is returned.
    for (CC5TpsObject* member : tpsObjects_) {
        const char* own = member->getName();
        if (own && std::strcmp(own, name) == 0)
            return member;
    }
    return nullptr;
}

const CC5VisuValue* CC5DataObject::getVisuValue(int i) const
{
    return i >= 0 && i < getVisuValueCount() ? visuValues_[static_cast<size_t>(i)] : nullptr;
}

bool CC5DataObject::hasVisuValue(const char* name) const
{
    return hasNamedVisuValue(visuValues_, name);
}

const CC5VisuValue* CC5DataObject::findVisuValue(const char* name) const
{
    return findNamedVisuValue(visuValues_, name);
}

int CC5DataObject::getShowState() const
{
    return showStateOfVisuValues(visuValues_);
}

bool CC5DataObject::isEditorVisible() const
{
    const CC5VisuValue* editor = findVisuValue("EditorVisu");
    // An object without this value counts as visible; just a stored 0 hides it.
    return !editor || editor->getIntValue() != 0;
}

bool CC5DataObject::isLocationOf(const CC5Feature& feature) const
{
    const int32_t catalog = feature.getCatalogIndex();
    if (catalog == kCatalogBrepAccess)
        return false;
    if (feature.isOfKind(kCatalogMechMod, kTypeSolid) && getLocationCodeCount() == 0)
        return false;
    // A mirror is accepted even without location codes. Apart from it, a feature needs an object
    // with at least one code, and B-rep access features were already ruled out above.
    if (feature.isOfKind(kCatalogPartDesign, kTypeMirror))
        return true;
    return getLocationCodeCount() > 0;
}

bool CC5DataObject::hasCatalogZeroParent() const
{
    for (int32_t parent : parentIds_) {
        // A parent id may name something that is not a feature of this container; such ids are
        // passed over here and in locatesParent().
        const CC5Feature* feature = container_ ? container_->findObjectById(parent) : nullptr;
        if (feature && feature->getCatalogIndex() == kCatalogHybridShape)
            return true;
    }
    return false;
}

bool CC5DataObject::locatesParent() const
{
    // One suitable parent is enough, whatever the others are.
    for (int32_t parent : parentIds_) {
        const CC5Feature* feature = container_ ? container_->findObjectById(parent) : nullptr;
        if (feature && isLocationOf(*feature))
            return true;
    }
    return false;
}

// Visits this object and, depth first, the data objects under its child ids;
// visit answers whether to descend. Child ids from a file may lead back to an
// object already visited, which is not visited again.
template <typename Visit>
void CC5DataObject::visitLocationTree(Visit visit)
{
    // The stack is kept in a vector, so a long chain of children does not use up the call stack.
    std::vector<CC5DataObject*> pending{this};
    std::set<const CC5DataObject*> seen;
    while (!pending.empty()) {
        CC5DataObject* cur = pending.back();
        pending.pop_back();
        // An object can be on the stack twice when two others name it as a child. It is therefore
        // marked when taken off, and the second copy is dropped before visit sees it.
        if (!seen.insert(cur).second || !visit(*cur))
            continue;
        // Children are pushed from last to first so that the first is taken off first. With
        // children 4 and 9, object 4 and everything below it is visited before 9. Comparing before
        // the decrement lets the unsigned index end after 0.
        for (size_t i = cur->childIds_.count(); i-- > 0;)
            if (CC5DataObject* child = cur->findDataObjectThroughContainer(cur->childIds_[i]))
                pending.push_back(child);
    }
}

void CC5DataObject::addToLabelNode(CC5LabelNode& label)
{
    visitLocationTree([&label](CC5DataObject& object) {
        const bool located = object.locatesParent();
        // An object that has codes but locates none of its parents closes its branch, and nothing
        // below it becomes a support. One without codes is just passed through, and one that
        // locates a parent is added and its children are searched too.
        if (!located && object.getLocationCodeCount() > 0)
            return false;
        if (located)
            label.addSupport(&object);
        return true;
    });
}

void CC5DataObject::addToLimitNode(CC5LimitNode& limit)
{
    visitLocationTree([&limit](CC5DataObject& object) {
        // Wider than the label's rule: codes alone are enough to be added, and a mirror's location
        // counts even without codes. The walk goes on below every object, so nested locations are
        // collected as well.
        if (object.locatesParent() || object.getLocationCodeCount() > 0)
            limit.addLocation(&object);
        return true;
    });
}
