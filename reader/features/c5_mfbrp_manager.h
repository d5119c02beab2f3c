#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "reader/features/c5_mfbrp_records.h"
#include "reader/util/c5_object.h"
#include "reader/util/ptr_vector.h"
#include "reader/util/val_map.h"
#include "reader/util/val_ordered_vector.h"

// The B-rep naming records of the open part ("CATMFBRP"): the items and the
// naming records, indexed and linked, and the answers the reader asks of them
// (which feature object produced the cell of a tag, which records name a face,
// which items belong to a feature object).
class CC5MFBrpManager : public CC5Object {
public:
    CC5MFBrpManager() = default;
    CC5MFBrpManager(const CC5MFBrpManager&) = delete;
    CC5MFBrpManager& operator=(const CC5MFBrpManager&) = delete;
    ~CC5MFBrpManager() override;

    // Reads the section at the stream: the header, the items, the records,
    // then the index pass. A format error throws CC5CgrException and keeps
    // the items and records read before it. When a visit limit of the index
    // pass cuts histories, one warning line on standard output says how many.
    void read(CUtSwapStream& stream);

    int getVersion() const { return version_; }
    int32_t getAnnouncedItemCount() const { return itemCount_; }
    int32_t getAnnouncedRecordCount() const { return recordCount_; }
    int getItemCount() const { return static_cast<int>(items_.count()); }
    CC5MFBrpItem* getItem(int i) const { return items_[static_cast<size_t>(i)]; }
    int getRecordCount() const { return static_cast<int>(records_.count()); }
    CC5MFBrpRecord* getRecord(int i) const { return records_[static_cast<size_t>(i)]; }
    // Offset of the first byte after the last record read, and the section's size.
    int64_t getReadEnd() const { return readEnd_; }
    int64_t getSectionSize() const { return sectionSize_; }
    bool isLittleEndian() const { return littleEndian_ != 0; }

    CC5MFBrpItem* findItemById(int32_t itemId) const;
    CC5MFBrpItem* findItemByCellTag(int32_t tag) const;
    CC5MFBrpRecord* findRecordById(int32_t recordId) const;
    CC5MFBrpRecord* findRecordByFirstTag(int32_t tag) const;
    int32_t getObjectIdByCellTag(int32_t tag) const;        // -1 when no item has it
    int32_t getObjectIdByRecordCellTag(int32_t tag) const;  // -1 without record or key item

    // The generic-name resolvers and body entities of the naming pass, which
    // the entities layer makes; the manager owns them and deletes the
    // resolvers first.
    void addNameMatcher(int32_t objectId, int32_t tag, CC5Object* matcher);
    int getNameMatcherCount() const { return static_cast<int>(nameMatchers_.count()); }
    CC5Object* getNameMatcher(int i) const { return nameMatchers_[static_cast<size_t>(i)]; }
    CC5Object* findMatcherByTag(int32_t tag) const;
    CC5Object* findMatcherByObjectId(int32_t objectId) const;
    void addBodyEntity(CC5Object* entity) { bodyEntities_.append(entity); }
    int getBodyEntityCount() const { return static_cast<int>(bodyEntities_.count()); }
    CC5Object* getBodyEntity(int i) const { return bodyEntities_[static_cast<size_t>(i)]; }
    void addShownBodyTag(int32_t tag) { shownBodyTags_.push_back(tag); }
    const std::vector<int32_t>& getShownBodyTags() const { return shownBodyTags_; }

    // Selects the items of an object id; answers their number.
    int selectItemsOfObject(int32_t objectId);
    // Without byIndex the first item of the object id; with it the index-th
    // item of the last selection. Null when none.
    CC5MFBrpItem* findItem(int32_t objectId, int index, bool byIndex) const;

    // The list of the feature objects that the cell's item derives from; 0
    // when the tag has no item or the item no keyed records, 1 otherwise.
    int buildObjectList(int32_t cellTag);
    int getObjectListCount(int32_t objectId);
    int32_t getObjectListEntry(int32_t objectId, int i);
    // For every record in section order, the first and then the second link
    // pass; the items' features and "ResultIN" objects must be set.
    void runRecordPasses();
    // Walks of the index pass that reached some record by two paths.
    int getJoinedWalkCount() const { return joinedWalks_; }
    // Visits the walks of the index pass had left when it ended.
    int64_t getIndexVisitsLeft() const { return indexPassVisits_; }

private:
    void readItems(CUtSwapStream& stream, int32_t count);
    void readRecords(CUtSwapStream& stream, int32_t count);
    void runIndexPass();
    // cut is set when a visit limit kept the walk from a record it reaches.
    template <typename Visit>
    bool walkFrom(CC5MFBrpRecord* start, Visit visit, bool& cut);
    bool copyObjectList(int32_t objectId);

    int32_t itemCount_ = 0;
    int32_t recordCount_ = 0;
    int selectedCount_ = 0;
    int version_ = 0;
    int64_t readEnd_ = 0;
    int64_t sectionSize_ = 0;
    uint8_t littleEndian_ = 0;
    int joinedWalks_ = 0;
    int64_t indexPassVisits_ = 0;  // visits left to the walks of the index pass
    bool cutReported_ = false;     // the warning about cut histories was printed
    CUtTPtrVector<CC5MFBrpItem*> items_;      // owned
    CUtTPtrVector<CC5MFBrpRecord*> records_;  // owned
    CUtTPtrVector<CC5Object*> nameMatchers_;  // owned
    CUtTPtrVector<CC5Object*> bodyEntities_;  // owned
    std::map<int32_t, CC5MFBrpItem*> itemById_;
    std::map<int32_t, CC5MFBrpItem*> itemByCellTag_;
    std::map<int32_t, CC5MFBrpRecord*> recordById_;
    std::map<int32_t, CC5Object*> matcherByObjectId_;
    std::map<int32_t, CC5Object*> matcherByTag_;
    std::map<int32_t, CC5MFBrpRecord*> recordByFirstTag_;
    std::multimap<int32_t, int32_t> selectedItems_;
    std::vector<int32_t> shownBodyTags_;
    CUtTValOrderedVector<int32_t> objectList_;
    CUtTValMap<int32_t, CUtTValOrderedVector<int32_t>> objectListById_;
};

// The manager of the open part document, in its process-wide slot.
void createMFBrpManager();
void deleteMFBrpManager();
CC5MFBrpManager* getMFBrpManager();  // null between documents

// Reads the "CATMFBRP" section into the manager (its byte order comes from
// the section header; the platform byte is not consulted). A format error
// records reader error 1101 and keeps what was read. Returns 0.
int readMFBrpSection(const uint8_t* bytes, int32_t size, int platformByte);

// Object id of the item with that cell tag; -1 without manager or item.
int32_t getObjectIdOfCgmTag(int32_t tag);
// Key object id of the record whose first cell tag is tag; -1 without
// manager, record or key item.
int32_t getCellObjectIdOfCgmTag(int32_t tag);
