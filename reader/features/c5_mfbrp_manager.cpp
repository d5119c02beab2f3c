/*
 * Turns one section into owned lists of items and naming records, indexes them by id and tag, and
 * links them to each other. Items are read before records because a record looks up its key item
 * as soon as it is read; the linking pass comes last, since a sub-record id may name a record
 * further on. Later queries go through the maps, while item selections and object lists are held
 * in members between calls. The free functions work on one process-wide manager, which has to be
 * created before a section is read.
 */
#include "reader/features/c5_mfbrp_manager.h"

#include <cstdio>
#include <memory>
#include <set>

#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/swap_stream.h"

namespace {

constexpr int64_t kHeaderSize = 7;
// Records visited by one walk of the index pass: sub-record links that join
// again below a record make paths that multiply with every level.
constexpr int64_t kWalkStepLimit = 100000;
// Records visited by all the walks of one index pass. Every record walks its
// own history, so a chain of n records costs n * n / 2 visits (and keeps that
// many sub-record and owner entries); real histories are a few records deep,
// a section could make the pass run for hours. Once spent, a walk visits only
// its start.
constexpr int64_t kIndexPassVisitLimit = 1000000;
// A cut history is a failure: the pass says so, once per document.
constexpr const char* kHistoriesCutWarning =
    "Warning: B-rep naming index pass reached its visit limit: the histories of %d naming records are cut short\n";

struct CC5MFBrpState {
    std::unique_ptr<CC5MFBrpManager> manager;
};

// The function-local static is constructed on the first call, so the slot does not depend on the
// initialisation order of other globals.
CC5MFBrpState& mfbrpState()
{
    static CC5MFBrpState state;
    return state;
}

template <typename T>
T* findIn(const std::map<int32_t, T*>& map, int32_t key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

// The explicit clears fix the order of destruction. Left to the compiler, members go in reverse
// order of declaration, which would put the body entities before the name matchers.
CC5MFBrpManager::~CC5MFBrpManager()
{
    nameMatchers_.clear();
    bodyEntities_.clear();
    records_.clear();
    items_.clear();
}

void CC5MFBrpManager::read(CUtSwapStream& stream)
{
    version_ = stream.getVersion();
    littleEndian_ = stream.isNative() ? 1 : 0;
    sectionSize_ = stream.getSize();
    stream.seek(kHeaderSize);
    // The counts size nothing: items and records are read one at a time, each
    // read bounded by the section, so a count larger than the section holds
    // keeps the ones read before the section ends. A negative count reads none.
    itemCount_ = stream.readInt32();
    readItems(stream, itemCount_);
    recordCount_ = stream.readInt32();
    readRecords(stream, recordCount_);
    // Reached only when both lists were read without an exception. After a format error the read
    // end keeps its former value and the index pass does not run, so what was kept stays unlinked.
    readEnd_ = stream.tell();
    runIndexPass();
}

void CC5MFBrpManager::readItems(CUtSwapStream& stream, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t start = stream.tell();
        // The unique_ptr holds the item until its read has succeeded; if the read throws, the
        // partial item is freed and neither the list nor the maps have seen it.
        auto item = std::make_unique<CC5MFBrpItem>();
        item->read(stream, version_);
        item->setExtent(static_cast<int32_t>(start), static_cast<int32_t>(stream.tell() - start));
        CC5MFBrpItem* kept = item.release();
        items_.append(kept);
        // With a repeated item id the later item takes the map entry, while both stay in the list.
        // A cell tag of 0 is not indexed at all.
        itemById_[kept->getItemId()] = kept;
        if (kept->getCellTag() != 0)
            itemByCellTag_[kept->getCellTag()] = kept;
    }
}

void CC5MFBrpManager::readRecords(CUtSwapStream& stream, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t start = stream.tell();
        auto record = std::make_unique<CC5MFBrpRecord>();
        record->read(stream, version_);
        // The key item becomes null when no item has the record's key, so later code has to test
        // it.
        record->setKeyItem(findItemById(record->getKey()));
        record->setExtent(static_cast<int32_t>(start), static_cast<int32_t>(stream.tell() - start));
        CC5MFBrpRecord* kept = record.release();
        records_.append(kept);
        recordById_[kept->getRecordId()] = kept;
        // Here emplace keeps the first record of a tag, whereas the id map above keeps the last.
        // If records 5 and 9 share a first tag, the tag finds record 5.
        recordByFirstTag_.emplace(kept->getFirstPairId(), kept);
    }
}

// Depth first from start over the records named by the sub-record ids, in
// list order. A record already on the current path is not entered again; one
// reached by two paths is visited twice.
template <typename Visit>
bool CC5MFBrpManager::walkFrom(CC5MFBrpRecord* start, Visit visit, bool& cut)
{
    // The next field is the position of the sub-record id to try when the walk comes back to this
    // record.
    struct Step {
        CC5MFBrpRecord* record;
        int next;
    };
    std::vector<Step> path{{start, 0}};
    std::set<const CC5MFBrpRecord*> onPath{start};
    std::set<const CC5MFBrpRecord*> reached{start};
    bool reachedTwice = false;
    visit(*start);
    int64_t steps = 1;
    // The start is visited even with no budget left, so the counter is held at 0 instead of going
    // negative.
    indexPassVisits_ -= indexPassVisits_ > 0 ? 1 : 0;
    while (!path.empty()) {
        // This reference is valid only until the push_back below, which may reallocate the path;
        // next is therefore advanced before that.
        Step& top = path.back();
        if (top.next >= top.record->getSubRecordIdCount()) {
            onPath.erase(top.record);
            path.pop_back();
            continue;
        }
        CC5MFBrpRecord* sub = findRecordById(top.record->getSubRecordId(top.next++));
        if (!sub)
            continue;
        if (onPath.count(sub))
            continue;
        // The walk goes on after a refusal without visiting more records, so the path simply
        // unwinds. The flag is set only for a record that exists and is not on the current path.
        if (steps >= kWalkStepLimit || indexPassVisits_ <= 0) {
            cut = true;
            continue;
        }
        ++steps;
        --indexPassVisits_;
        // The insert stands first so that || cannot skip it. If A names B and C and both name D, D
        // is visited twice and the second insert fails, making the result true.
        reachedTwice = !reached.insert(sub).second || reachedTwice;
        visit(*sub);
        onPath.insert(sub);
        path.push_back({sub, 0});
    }
    return reachedTwice;
}

void CC5MFBrpManager::runIndexPass()
{
    joinedWalks_ = 0;
    indexPassVisits_ = kIndexPassVisitLimit;
    int cutRecords = 0;
    for (CC5MFBrpRecord* record : records_) {
        if (record->getSubRecordCount() != 0)
            continue;
        bool cut = false;
        // The start is visited too, so a record that passes the test is added to its own
        // sub-records. The cast to CC5Feature relies on the isDataObject check before it.
        const bool joined = walkFrom(record, [record](CC5MFBrpRecord& visited) {
            const CC5MFBrpItem* key = visited.getKeyItem();
            const CC5SectionObject* object = key ? key->getObject() : nullptr;
            const bool mirrored = object && !object->isDataObject() &&
                                  static_cast<const CC5Feature*>(object)->isOfKind(kCatalogPartDesign, kTypeMirror);
            if (visited.getLocationCodeCount() > 0 || mirrored)
                record->addSubRecord(&visited);
        }, cut);
        joinedWalks_ += joined ? 1 : 0;
        if (CC5MFBrpItem* key = record->getKeyItem())
            key->addKeyedRecord(record);
        // The same history is walked again in the other direction: each visited record, the start
        // included, gets this record as an owner. Both walks draw on the shared visit budget and
        // share one cut flag, so a record counts once in the warning.
        walkFrom(record, [record](CC5MFBrpRecord& visited) { visited.addOwnerRecord(record); }, cut);
        cutRecords += cut ? 1 : 0;
    }
    if (cutRecords > 0 && !cutReported_) {
        std::printf(kHistoriesCutWarning, cutRecords);
        cutReported_ = true;
    }
    for (CC5MFBrpItem* item : items_) {
        // An id without a record puts a null in the list, which keeps entry i in line with the
        // item's i-th id.
        std::vector<CC5MFBrpRecord*> linked;
        linked.reserve(static_cast<size_t>(item->getIdCount()));
        for (int i = 0; i < item->getIdCount(); ++i)
            linked.push_back(findRecordById(item->getRecordId(i)));
        item->setLinkedRecords(std::move(linked));
    }
}

CC5MFBrpItem* CC5MFBrpManager::findItemById(int32_t itemId) const
{
    return findIn(itemById_, itemId);
}

CC5MFBrpItem* CC5MFBrpManager::findItemByCellTag(int32_t tag) const
{
    return findIn(itemByCellTag_, tag);
}

CC5MFBrpRecord* CC5MFBrpManager::findRecordById(int32_t recordId) const
{
    return findIn(recordById_, recordId);
}

CC5MFBrpRecord* CC5MFBrpManager::findRecordByFirstTag(int32_t tag) const
{
    return findIn(recordByFirstTag_, tag);
}

int32_t CC5MFBrpManager::getObjectIdByCellTag(int32_t tag) const
{
    const CC5MFBrpItem* item = findItemByCellTag(tag);
    return item ? item->getObjectId() : -1;
}

int32_t CC5MFBrpManager::getObjectIdByRecordCellTag(int32_t tag) const
{
    const CC5MFBrpRecord* record = findRecordByFirstTag(tag);
    return record ? record->getKeyObjectId() : -1;
}

// A repeated object id or tag redirects its lookup to the newer matcher; the older one stays in
// the owned list until the manager goes.
void CC5MFBrpManager::addNameMatcher(int32_t objectId, int32_t tag, CC5Object* matcher)
{
    nameMatchers_.append(matcher);
    matcherByObjectId_[objectId] = matcher;
    matcherByTag_[tag] = matcher;
}

CC5Object* CC5MFBrpManager::findMatcherByTag(int32_t tag) const
{
    return findIn(matcherByTag_, tag);
}

CC5Object* CC5MFBrpManager::findMatcherByObjectId(int32_t objectId) const
{
    return findIn(matcherByObjectId_, objectId);
}

int CC5MFBrpManager::selectItemsOfObject(int32_t objectId)
{
    selectedItems_.clear();
    selectedCount_ = 0;
    for (const CC5MFBrpItem* item : items_) {
        if (item->getObjectId() != objectId)
            continue;
        // A multimap keeps equal keys in insertion order, so the index given to findItem follows
        // the section order of the items.
        selectedItems_.emplace(objectId, item->getItemId());
        ++selectedCount_;
    }
    return selectedCount_;
}

CC5MFBrpItem* CC5MFBrpManager::findItem(int32_t objectId, int index, bool byIndex) const
{
    if (!byIndex) {
        for (CC5MFBrpItem* item : items_)
            if (item->getObjectId() == objectId)
                return item;
        return nullptr;
    }
    if (index < 0 || index >= selectedCount_)
        return nullptr;
    // The range is empty if objectId is not the one last selected, and the answer is then null.
    // Otherwise index counts down: for index 2 the third entry is returned.
    auto range = selectedItems_.equal_range(objectId);
    for (auto it = range.first; it != range.second; ++it, --index)
        if (index == 0)
            return findItemById(it->second);
    return nullptr;
}

int CC5MFBrpManager::buildObjectList(int32_t cellTag)
{
    // Starting from an empty list means an early return of 0 leaves no entries of a previous cell
    // behind.
    objectList_ = CUtTValOrderedVector<int32_t>();
    const CC5MFBrpItem* item = findItemByCellTag(cellTag);
    if (!item || item->getKeyedRecordCount() == 0)
        return 0;
    const CC5FeatureContainer* part = getPartContainer();
    for (int i = 0; i < item->getKeyedRecordCount(); ++i) {
        const CC5MFBrpRecord* record = item->getKeyedRecord(i);
        if (record->getKind() != 1 || record->getKeyObjectId() != item->getObjectId() ||
            record->getSubRecordIdCount() == 0)
            continue;
        const CC5MFBrpRecord* source = findRecordById(record->getSubRecordId(0));
        if (!source)
            continue;
        const int32_t objectId = source->getKeyObjectId();
        if (objectList_.find(objectId) >= 0)
            continue;
        objectList_.append(objectId);
        const CC5Feature* feature = part ? part->findObjectById(objectId) : nullptr;
        // Hybrid shape features let the search go on; the first feature of another catalog is
        // still listed and ends it. Sources 10 (hybrid shape), 10, 12 (another catalog) and 15
        // give the list 10, 12.
        if (feature && feature->getCatalogIndex() != kCatalogHybridShape)
            break;
    }
    if (objectList_.count() > 0)
        objectListById_.insert(item->getObjectId(), objectList_);
    // The result is 1 even when no record qualified; in that case a list stored earlier for this
    // object id is left in place.
    return 1;
}

// Loads the stored list into objectList_, the same member buildObjectList fills, so a query for
// another object replaces the working list.
bool CC5MFBrpManager::copyObjectList(int32_t objectId)
{
    return objectListById_.find(objectId, objectList_) != 0;
}

int CC5MFBrpManager::getObjectListCount(int32_t objectId)
{
    return copyObjectList(objectId) ? static_cast<int>(objectList_.count()) : 0;
}

// The caller keeps i within getObjectListCount for the same object id. Without a stored list the
// answer is 0, not the -1 of the tag lookups.
int32_t CC5MFBrpManager::getObjectListEntry(int32_t objectId, int i)
{
    return copyObjectList(objectId) ? objectList_(static_cast<size_t>(i)) : 0;
}

void createMFBrpManager()
{
    // An existing manager is destroyed by the assignment, so pointers obtained from it earlier
    // must not be used afterwards.
    mfbrpState().manager = std::make_unique<CC5MFBrpManager>();
}

void deleteMFBrpManager()
{
    mfbrpState().manager.reset();
}

CC5MFBrpManager* getMFBrpManager()
{
    return mfbrpState().manager.get();
}

int readMFBrpSection(const uint8_t* bytes, int32_t size, int)
{
    CC5MFBrpManager* manager = getMFBrpManager();
    if (!manager)
        return 0;
    try {
        CUtSwapStream stream;
        stream.attach(bytes, size > 0 ? static_cast<uint32_t>(size) : 0);
        manager->read(stream);
    } catch (const CC5CgrException&) {
        // The manager stays in its slot with what it had read. As the function returns 0 either
        // way, a caller learns of the failure from the reader error.
        setReaderError(kReaderErrorMFBrp);
    }
    return 0;
}

int32_t getObjectIdOfCgmTag(int32_t tag)
{
    const CC5MFBrpManager* manager = getMFBrpManager();
    return manager ? manager->getObjectIdByCellTag(tag) : -1;
}

int32_t getCellObjectIdOfCgmTag(int32_t tag)
{
    const CC5MFBrpManager* manager = getMFBrpManager();
    return manager ? manager->getObjectIdByRecordCellTag(tag) : -1;
}

// Needs the sub-records set by the index pass. The first pass precedes the second for a record
// because the second compares against link features the first has stored. Records already settled
// while resolving another record's history return at once.
void CC5MFBrpManager::runRecordPasses()
{
    for (CC5MFBrpRecord* record : records_) {
        record->resolveLinkFeature(*this);
        record->resolveSecondLinkFeature(*this);
    }
}
