// The solid groups that the part's feature container keeps for its result
// selection. They are entities, so the container members that make, compare
// and delete them live in the entities layer.

#include "reader/entities/c5_solid_groups.h"

#include <memory>

#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_sections.h"
#include "reader/features/part_object_queries.h"

namespace {

// Goes from the object to its item in the manager, and from the item's cell tag to the group kept
// under that tag. The answer is null when the manager, the item or the group is missing. The group
// stays owned by the container.
CC5EntityGroup* solidGroupOfObject(const CC5FeatureContainer& container, int32_t objectId)
{
    const CC5MFBrpManager* manager = getMFBrpManager();
    const CC5MFBrpItem* item = manager ? manager->findItem(objectId, 0, false) : nullptr;
    return item ? container.findSolidGroup(item->getCellTag()) : nullptr;
}

}  // namespace

void CC5FeatureContainer::registerSolidGroups(CC5PartEntity* part)
{
    if (!part)
        return;
    for (int i = 0; i < part->getGroupCount(); ++i) {
        // Each group made here is a new entity; those that are not kept are deleted at the end of
        // their turn.
        std::unique_ptr<CC5EntityGroup> group(part->getGroup(i));
        if (!group || group->getType() != kEntitySolidGroup)
            continue;
        // The first group of a tag is the one kept.
        const int32_t tag = group->getTag();
        // release hands the group over to the map, which owns it until releaseSolidGroups. For a
        // tag already present the new group stays with the unique_ptr and is deleted, so pointers
        // handed out earlier remain valid.
        if (solidGroupByTag_.count(tag) == 0)
            solidGroupByTag_[tag] = group.release();
    }
}

// The pointer is lent: callers must not delete it, and it is dangling after releaseSolidGroups.
CC5EntityGroup* CC5FeatureContainer::findSolidGroup(int32_t tag) const
{
    const auto found = solidGroupByTag_.find(tag);
    return found == solidGroupByTag_.end() ? nullptr : found->second;
}

void CC5FeatureContainer::releaseSolidGroups()
{
    for (auto& entry : solidGroupByTag_)
        delete entry.second;
    // Emptying the map keeps findSolidGroup from returning deleted groups and makes a second
    // release harmless.
    solidGroupByTag_.clear();
}

bool CC5FeatureContainer::solidGroupHasItems(int32_t objectId) const
{
    CC5EntityGroup* group = solidGroupOfObject(*this, objectId);
    return group && group->hasItems();
}

// Compares the children by id, whatever their order: ids 5, 7 match 7, 5 but not 5, 9. An object
// without a solid group makes the answer false, even when both lack one.
bool CC5FeatureContainer::sameSolidContents(int32_t idA, int32_t idB) const
{
    CC5EntityGroup* a = solidGroupOfObject(*this, idA);
    CC5EntityGroup* b = solidGroupOfObject(*this, idB);
    if (!a || !b || a->getType() != kEntitySolidGroup || b->getType() != kEntitySolidGroup)
        return false;
    const int n = a->getChildCount();
    if (b->getChildCount() != n)
        return false;
    // Two groups without children hold the same (nothing).
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CC5Entity> child(a->createChild(i));
        // A child of the first group that cannot be made is passed over, while one of the second
        // group simply matches nothing.
        if (!child)
            continue;
        bool matched = false;
        for (int j = 0; j < n && !matched; ++j) {
            std::unique_ptr<CC5Entity> other(b->createChild(j));
            matched = other && other->getId() == child->getId();
        }
        if (!matched)
            return false;
    }
    return true;
}

void registerSolidGroups(CC5PartEntity* part)
{
    if (CC5FeatureContainer* container = getPartContainer())
        container->registerSolidGroups(part);
}

void collectResultBodies()
{
    if (CC5FeatureContainer* container = getPartContainer())
        container->collectResultBodies();
}

int getEntityBodyId(CC5Entity* entity)
{
    if (!entity)
        return -1;
    CC5Entity* top = entity;
    // An entity without a parent is its own topmost ancestor, so its own tag is then used.
    while (top->getParent())
        top = top->getParent();
    return getBodyIdOfTag(top->getTag());
}
