/*
 * Parses the items and naming records of the B-rep naming section and answers queries on them. An
 * object is first filled by read(), field by field in stream order; its links to other records,
 * items and features are set afterwards, so link queries give null, -1 or false until then. The
 * objects hold plain pointers to each other and own none of them. Bad counts and lengths throw
 * during reading, while queries fall back to a sentinel.
 */
#include "reader/features/c5_mfbrp_records.h"

#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_sections.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/swap_stream.h"

namespace {

// Fields that exist only in sections of a version above this one.
constexpr int kPlainVersion = 9;

// A count from the section, checked against the bytes left for its elements
// of at least elementSize bytes each before anything is read or allocated.
int32_t readCount(CUtSwapStream& stream, int64_t elementSize)
{
    // The count has 16 bits, so a list holds at most 32767 elements; with 4-byte elements that is
    // 131068 bytes, far from overflowing the product.
    const int16_t count = stream.readInt16();
    if (count < 0)
        throw CC5CgrException("negative count in the B-rep naming section");
    stream.require(count * elementSize);
    return count;
}

std::vector<int32_t> readInts(CUtSwapStream& stream)
{
    const int32_t count = readCount(stream, 4);
    std::vector<int32_t> values(static_cast<size_t>(count));
    for (int32_t& value : values)
        value = stream.readInt32();
    return values;
}

std::vector<uint8_t> readBytes(CUtSwapStream& stream)
{
    const int32_t count = readCount(stream, 1);
    std::vector<uint8_t> values(static_cast<size_t>(count));
    for (uint8_t& value : values)
        value = stream.readByte();
    return values;
}

}  // namespace

void CC5MFBrpItem::read(CUtSwapStream& stream, int version)
{
    valueA_ = stream.readInt16();
    itemId_ = stream.readInt32();
    valueB_ = stream.readInt32();
    valueC_ = stream.readByte();
    valueD_ = stream.readInt32();
    valueE_ = stream.readInt32();
    valueF_ = stream.readInt16();
    objectId_ = stream.readRawInt32();
    // Up to version 9 the section has no such byte and showValue_ keeps 0; reading it anyway would
    // shift the fields that follow.
    if (version > kPlainVersion)
        showValue_ = stream.readByte();
    recordIds_ = readInts(stream);
    if (version > kPlainVersion)
        valueG_ = stream.readInt16();
    // An entry takes at least the two bytes of its kind, since kind 0 has no tag; a larger element
    // size could reject a valid list.
    const int32_t count = readCount(stream, 2);
    for (int32_t i = 0; i < count; ++i) {
        CC5MFBrpCell cell;
        cell.kind = stream.readInt16();
        // An empty entry is dropped, so positions in cells_ can differ from those in the section:
        // kinds 1, 0, 2 leave two cells, and getCellEntryTag(1) gives the third entry's tag.
        if (cell.kind == 0)
            continue;
        cell.tag = stream.readRawInt32();
        cells_.push_back(cell);
    }
}

int32_t CC5MFBrpItem::getRecordId(int i) const
{
    return i >= 0 && i < getIdCount() ? recordIds_[static_cast<size_t>(i)] : -1;
}

int32_t CC5MFBrpItem::getCellEntryTag(int i) const
{
    return i >= 0 && i < getCellCount() ? cells_[static_cast<size_t>(i)].tag : -1;
}

int32_t CC5MFBrpItem::getCellTag() const
{
    return cells_.empty() ? 0 : cells_.front().tag;
}

int32_t CC5MFBrpItem::getCellTagOrNone() const
{
    return cells_.empty() ? -1 : cells_.front().tag;
}

CC5SectionObject* CC5MFBrpItem::getObject() const
{
    const CC5FeatureContainer* part = getPartContainer();
    return part ? part->findObjectById(objectId_) : nullptr;
}

void CC5MFBrpItem::setFeature(CC5Feature* feature)
{
    // Null keeps the feature already set, so a later lookup that finds nothing cannot erase it.
    if (feature)
        feature_ = feature;
}

void CC5MFBrpItem::setResultIn(CC5Feature* resultIn)
{
    if (resultIn)
        resultIn_ = resultIn;
}

void CC5MFBrpItem::setLinkedRecords(std::vector<CC5MFBrpRecord*> records)
{
    linkedRecords_ = std::move(records);
    // Old keys could lead to records no longer linked, so the map is rebuilt. Of records with
    // equal first tags the last wins, and one without cells is stored under 0.
    recordByFirstTag_.clear();
    for (CC5MFBrpRecord* record : linkedRecords_)
        if (record)
            recordByFirstTag_[record->getFirstPairId()] = record;
}

CC5MFBrpRecord* CC5MFBrpItem::getLinkedRecord(int i) const
{
    return i >= 0 && i < static_cast<int>(linkedRecords_.size()) ? linkedRecords_[static_cast<size_t>(i)] : nullptr;
}

CC5MFBrpRecord* CC5MFBrpItem::getKeyedRecord(int i) const
{
    return i >= 0 && i < getKeyedRecordCount() ? keyedRecords_[static_cast<size_t>(i)] : nullptr;
}

CC5MFBrpRecord* CC5MFBrpItem::findRecordByPairId(int32_t tag) const
{
    const auto found = recordByFirstTag_.find(tag);
    return found == recordByFirstTag_.end() ? nullptr : found->second;
}

int CC5MFBrpItem::findRecordId(int32_t id) const
{
    for (int32_t own : recordIds_)
        if (own == id)
            return 0;
    return -1;
}

int CC5MFBrpItem::findCellTag(int32_t tag) const
{
    for (const CC5MFBrpCell& cell : cells_)
        if (cell.tag == tag)
            return 0;
    return -1;
}

CC5MFBrpRecord* CC5MFBrpItem::findKeyedRecordByLabel(int32_t labelId) const
{
    for (CC5MFBrpRecord* record : keyedRecords_)
        if (record->getLabelFeature() && record->getLabelFeature()->getId() == labelId)
            return record;
    return nullptr;
}

void CC5MFBrpRecord::read(CUtSwapStream& stream, int version)
{
    valueA_ = stream.readInt16();
    recordId_ = stream.readInt32();
    // The length counts from just behind its own four bytes: a field at offset 100 that holds 30
    // puts the end at 134. The sum has 64 bits so that a huge length cannot wrap past the check
    // below.
    const int64_t lengthEnd = static_cast<int64_t>(stream.tell()) + 4;
    length_ = stream.readInt32();
    const int64_t end = lengthEnd + length_;
    if (length_ < 0 || end > static_cast<int64_t>(stream.getSize()))
        throw CC5CgrException("B-rep naming record length outside the section");
    key_ = stream.readInt32();
    subRecordIds_ = readInts(stream);
    kind_ = stream.readByte();
    locationCodes_ = readBytes(stream);
    secondBytes_ = readBytes(stream);
    if (version > kPlainVersion) {
        flag_ = stream.readByte();
        thirdList_ = readInts(stream);
    }
    const int32_t count = readCount(stream, 2);
    for (int32_t i = 0; i < count; ++i) {
        CC5MFBrpCell cell;
        cell.kind = stream.readInt16();
        // A kind below 1 ends the list whatever the count says. The entry is kept with tag -1, so
        // getCellCount() includes it, and a record whose list starts with it has -1 as its first
        // pair id.
        if (cell.kind < 1) {
            cell.tag = -1;
            cells_.push_back(cell);
            break;
        }
        cell.tag = stream.readRawInt32();
        cells_.push_back(cell);
    }
    // Fields may stop short of the end, and the seek then skips the remainder, such as entries
    // behind an early list end.
    if (end < static_cast<int64_t>(stream.tell()))
        throw CC5CgrException("B-rep naming record length ends inside its fields");
    stream.seek(end);
}

int CC5MFBrpRecord::getLocationCode(int i) const
{
    return i >= 0 && i < getLocationCodeCount() ? locationCodes_[static_cast<size_t>(i)] : -1;
}

int32_t CC5MFBrpRecord::getCellTag(int i) const
{
    return i >= 0 && i < getCellCount() ? cells_[static_cast<size_t>(i)].tag : -1;
}

int32_t CC5MFBrpRecord::getFirstPairId() const
{
    return cells_.empty() ? 0 : cells_.front().tag;
}

int CC5MFBrpRecord::findPairId(int32_t tag) const
{
    for (const CC5MFBrpCell& cell : cells_)
        if (cell.tag == tag)
            return 0;
    return -1;
}

int32_t CC5MFBrpRecord::getKeyObjectId() const
{
    return keyItem_ ? keyItem_->getObjectId() : -1;
}

CC5Feature* CC5MFBrpRecord::getKeyResultIn() const
{
    return keyItem_ ? keyItem_->getResultIn() : nullptr;
}

CC5Feature* CC5MFBrpRecord::getFirstSubRecord() const
{
    // Null entries are passed over, but the first real sub-record decides: without a key item the
    // result is null and later ones are not tried.
    for (const CC5MFBrpRecord* sub : subRecords_) {
        if (!sub)
            continue;
        const CC5MFBrpItem* item = sub->getKeyItem();
        return item ? item->getFeature() : nullptr;
    }
    return nullptr;
}

void CC5MFBrpRecord::setLabelFeature(CC5Feature* label)
{
    if (label)
        labelFeature_ = label;
}

bool CC5MFBrpRecord::getLabelMeshColor(int rgb[3]) const
{
    return labelFeature_ && labelFeature_->findMeshColor(rgb, false);
}

bool CC5MFBrpRecord::getLinkFeatureMeshColor(int rgb[3]) const
{
    return firstLink_ && firstLink_->findMeshColorUpwards(rgb);
}
