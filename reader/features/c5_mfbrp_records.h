#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "reader/util/c5_object.h"

class CC5Feature;
class CC5MFBrpManager;
class CC5MFBrpRecord;
class CC5SectionObject;
class CUtSwapStream;

// One (kind, tag) entry of a cell list; the tag is a "CGMGeom" record tag.
struct CC5MFBrpCell {
    int16_t kind = 0;
    int32_t tag = 0;
};

// An item of the "CATMFBRP" section: one named topological cell. It ties the
// tag of the cell's geometric record to the feature object of "CATPrtCont"
// that produced it and lists the naming records of the cell's history.
class CC5MFBrpItem : public CC5Object {
public:
    CC5MFBrpItem() = default;
    CC5MFBrpItem(const CC5MFBrpItem&) = delete;
    CC5MFBrpItem& operator=(const CC5MFBrpItem&) = delete;

    // Reads one item at the stream's cursor; a count that the bytes left
    // cannot hold is a format error (CC5CgrException).
    void read(CUtSwapStream& stream, int version);

    int32_t getObjectId() const { return objectId_; }
    int32_t getItemId() const { return itemId_; }
    int getIdCount() const { return static_cast<int>(recordIds_.size()); }
    int32_t getRecordId(int i) const;  // -1 outside the list
    int getCellCount() const { return static_cast<int>(cells_.size()); }
    int32_t getCellEntryTag(int i) const;  // -1 outside the list
    int32_t getCellTag() const;            // the first kept cell's tag; 0 without one
    int32_t getCellTagOrNone() const;      // the same, -1 without one
    uint8_t getShowValue() const { return showValue_; }
    // The feature object of the open part's "CATPrtCont" with the item's
    // object id, looked up when asked: the part section may be read after
    // this one, or read again.
    CC5SectionObject* getObject() const;
    CC5Feature* getFeature() const { return feature_; }
    void setFeature(CC5Feature* feature);
    CC5Feature* getResultIn() const { return resultIn_; }
    void setResultIn(CC5Feature* resultIn);

    void setExtent(int32_t start, int32_t length) { start_ = start, length_ = length; }
    int32_t getStart() const { return start_; }
    int32_t getLength() const { return length_; }

    // Filled by the manager's index pass.
    void setLinkedRecords(std::vector<CC5MFBrpRecord*> records);
    int getLinkedRecordCount() const { return static_cast<int>(linkedRecords_.size()); }
    CC5MFBrpRecord* getLinkedRecord(int i) const;  // null outside the list
    void addKeyedRecord(CC5MFBrpRecord* record) { keyedRecords_.push_back(record); }
    int getKeyedRecordCount() const { return static_cast<int>(keyedRecords_.size()); }
    CC5MFBrpRecord* getKeyedRecord(int i) const;  // null outside the list
    // The linked record whose first cell tag is tag; null when none.
    CC5MFBrpRecord* findRecordByPairId(int32_t tag) const;
    int findRecordId(int32_t id) const;  // 0 when listed, -1 otherwise
    int findCellTag(int32_t tag) const;  // 0 when listed, -1 otherwise
    // The keyed record whose label feature has that id; null when none.
    CC5MFBrpRecord* findKeyedRecordByLabel(int32_t labelId) const;

private:
    int16_t valueA_ = 0;
    int32_t itemId_ = 0;
    int32_t valueB_ = 0;
    uint8_t valueC_ = 0;
    int32_t valueD_ = 0;
    int32_t valueE_ = 0;
    int16_t valueF_ = 0;
    int32_t objectId_ = 0;
    uint8_t showValue_ = 0;
    std::vector<int32_t> recordIds_;
    int16_t valueG_ = 0;
    std::vector<CC5MFBrpCell> cells_;
    int32_t start_ = 0;
    int32_t length_ = 0;
    std::vector<CC5MFBrpRecord*> linkedRecords_;  // not owned
    std::vector<CC5MFBrpRecord*> keyedRecords_;   // not owned
    std::map<int32_t, CC5MFBrpRecord*> recordByFirstTag_;
    CC5Feature* feature_ = nullptr;
    CC5Feature* resultIn_ = nullptr;
};

// A naming record of the "CATMFBRP" section: a set of sub-cells named by
// their record tags, the item of the feature that generated them (its key
// item), location codes, and the records it was derived from.
class CC5MFBrpRecord : public CC5Object {
public:
    CC5MFBrpRecord() = default;
    CC5MFBrpRecord(const CC5MFBrpRecord&) = delete;
    CC5MFBrpRecord& operator=(const CC5MFBrpRecord&) = delete;

    // Reads one record at the stream's cursor and leaves the cursor where its
    // length field says the record ends. A length that ends before the fields
    // read or past the section, and a count the bytes left cannot hold, are
    // format errors (CC5CgrException).
    void read(CUtSwapStream& stream, int version);

    int32_t getRecordId() const { return recordId_; }
    int32_t getKey() const { return key_; }
    uint8_t getKind() const { return kind_; }
    uint8_t getFlag() const { return flag_; }
    int getLocationCodeCount() const { return static_cast<int>(locationCodes_.size()); }
    int getLocationCode(int i) const;  // -1 outside the list
    int getSecondByteCount() const { return static_cast<int>(secondBytes_.size()); }
    int getCellCount() const { return static_cast<int>(cells_.size()); }
    int32_t getCellTag(int i) const;  // -1 outside the list
    int getSubRecordIdCount() const { return static_cast<int>(subRecordIds_.size()); }
    int32_t getSubRecordId(int i) const { return i >= 0 && i < getSubRecordIdCount() ? subRecordIds_[static_cast<size_t>(i)] : -1; }
    int32_t getFirstPairId() const;  // the first cell tag; 0 without cells
    int findPairId(int32_t tag) const;  // 0 when a cell has that tag, -1 otherwise
    int32_t getLengthField() const { return length_; }

    void setExtent(int32_t start, int32_t length) { start_ = start, size_ = length; }
    int32_t getStart() const { return start_; }
    int32_t getSize() const { return size_; }

    CC5MFBrpItem* getKeyItem() const { return keyItem_; }
    void setKeyItem(CC5MFBrpItem* item) { keyItem_ = item; }
    int32_t getKeyObjectId() const;  // -1 without key item
    CC5Feature* getKeyResultIn() const;

    void addSubRecord(CC5MFBrpRecord* record) { subRecords_.push_back(record); }
    int getSubRecordCount() const { return static_cast<int>(subRecords_.size()); }
    CC5MFBrpRecord* getSubRecord(int i) const { return i >= 0 && i < getSubRecordCount() ? subRecords_[static_cast<size_t>(i)] : nullptr; }
    void addOwnerRecord(CC5MFBrpRecord* record) { ownerRecords_.push_back(record); }
    int getOwnerRecordCount() const { return static_cast<int>(ownerRecords_.size()); }
    CC5MFBrpRecord* getOwnerRecord(int i) const { return i >= 0 && i < getOwnerRecordCount() ? ownerRecords_[static_cast<size_t>(i)] : nullptr; }
    // The feature of the key item of the first sub-record that has one.
    CC5Feature* getFirstSubRecord() const;

    void setBoundEntity(CC5Object* entity) { boundEntity_ = entity; }
    CC5Object* getBoundEntity() const { return boundEntity_; }
    void setLabelFeature(CC5Feature* label);
    CC5Feature* getLabelFeature() const { return labelFeature_; }
    bool getLabelMeshColor(int rgb[3]) const;
    bool getLinkFeatureMeshColor(int rgb[3]) const;

    // --- Link passes: which feature the named sub-cells belong to ----------

    // The first link feature, followed down the first sub-records while it
    // is a boolean operation; a record met again ends the descent there.
    CC5Feature* getLinkFeatureDescending() const;
    CC5Feature* getFirstLinkFeature() const { return firstLink_; }
    CC5Feature* getSecondLinkFeature() const { return secondLink_; }
    // The passes over the records this one derives from, which the manager
    // resolves by id; each record is resolved once, a record without key
    // item never.
    void resolveLinkFeature(const CC5MFBrpManager& manager);
    void resolveSecondLinkFeature(const CC5MFBrpManager& manager);
    // Sets the label feature, when it has none, from the records it derives from.
    void resolveOwnerFeature(const CC5MFBrpManager& manager);
    bool isFirstPassDone() const { return firstPass_ == kPassDone; }
    bool isSecondPassDone() const { return secondPass_ == kPassDone; }

    // A pass's state: clear, under way (met again through a cycle of
    // sub-record ids), done.
    enum PassState : uint8_t { kPassClear = 0, kPassRunning = 1, kPassDone = 2 };

private:
    int16_t valueA_ = 0;
    int32_t recordId_ = 0;
    int32_t length_ = 0;
    int32_t key_ = 0;
    std::vector<int32_t> subRecordIds_;
    uint8_t kind_ = 0;
    std::vector<uint8_t> locationCodes_;
    std::vector<uint8_t> secondBytes_;
    uint8_t flag_ = 0;
    std::vector<int32_t> thirdList_;
    std::vector<CC5MFBrpCell> cells_;
    int32_t start_ = 0;
    int32_t size_ = 0;
    std::vector<CC5MFBrpRecord*> subRecords_;    // not owned
    std::vector<CC5MFBrpRecord*> ownerRecords_;  // not owned
    CC5MFBrpItem* keyItem_ = nullptr;
    CC5Object* boundEntity_ = nullptr;
    CC5Feature* labelFeature_ = nullptr;
    CC5Feature* firstLink_ = nullptr;
    CC5Feature* secondLink_ = nullptr;
    PassState firstPass_ = kPassClear;
    PassState secondPass_ = kPassClear;

    friend class CC5MFBrpLinkPass;
};
