#include "reader/entities/c5_cell_show_state.h"

#include <set>

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_links.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/feature_sections.h"
#include "reader/util/null_id.h"

namespace {

// The records of the part's group list: its geometrical sets.
constexpr int32_t kGroupRecordType = 500;
// Sections of this version and below store no show values and no flags.
constexpr int kLastVersionWithoutShowValues = 9;

bool isGroupRecord(int32_t record)
{
    return record != kNullId && getCgmRecordType(record) == kGroupRecordType;
}

// The item of the outermost geometrical set around the set whose record has
// the cell's tag: up through the sets that refer to it, the first of them
// each time. A set is held by sets only; other records that refer to it (an
// axis system placed in it) are no owners. Null when the tag names no set or
// the outermost set has no item.
const CC5MFBrpItem* outermostOwnerItem(const CC5MFBrpManager& manager, int32_t cellTag)
{
    int32_t record = findCgmRecordByTag(cellTag);
    if (!isGroupRecord(record))
        return nullptr;
    std::set<int32_t> visited = {record};
    for (;;) {
        int32_t owner = kNullId;
        const int32_t referrers = getCgmRecordReferrerCount(record);
        for (int32_t k = 0; k < referrers && owner == kNullId; ++k) {
            const int32_t referrer = getCgmRecordReferrer(record, k);
            if (isGroupRecord(referrer))
                owner = referrer;
        }
        // Sets that hold each other end the walk at the last new one.
        if (owner == kNullId || !visited.insert(owner).second)
            break;
        record = owner;
    }
    return manager.findItemByCellTag(getCgmRecordTag(record));
}

// The show value every naming record keyed to the item carries, 0 or 1; -1
// when they differ, carry another value or there are none.
int agreedRecordFlag(const CC5MFBrpItem& item)
{
    const int count = item.getKeyedRecordCount();
    int agreed = -1;
    for (int i = 0; i < count; ++i) {
        const CC5MFBrpRecord* record = item.getKeyedRecord(i);
        const int flag = record ? record->getFlag() : -1;
        if ((flag != 0 && flag != 1) || (agreed != -1 && flag != agreed))
            return -1;
        agreed = flag;
    }
    return agreed;
}

}  // namespace

int getCellShowState(int32_t objectId)
{
    const CC5FeatureContainer* part = getPartContainer();
    const CC5Feature* feature = part ? part->findObjectById(objectId) : nullptr;
    if (!feature)
        return 1;
    if (feature->getCatalogIndex() != kCatalogHybridShape)
        return feature->getEffectiveShowState();
    const int own = feature->getShowState();
    CC5MFBrpManager* manager = getMFBrpManager();
    // Without stored show values a cell cannot differ from its feature.
    if (!manager || manager->getVersion() <= kLastVersionWithoutShowValues)
        return own;
    const int count = manager->selectItemsOfObject(objectId);
    for (int i = 0; i < count; ++i) {
        const CC5MFBrpItem* item = manager->findItem(objectId, i, true);
        // A cell stored as shown or hidden as its feature is has nothing to add.
        if (!item || item->getCellTag() == 0 || item->getShowValue() == own)
            continue;
        const CC5MFBrpItem* owner = outermostOwnerItem(*manager, item->getCellTag());
        const int agreed = owner ? agreedRecordFlag(*owner) : -1;
        if (agreed != -1)
            return agreed;
    }
    return own;
}
