/*
 * Shared walk of the geometrical sets: open the container, then create, name, export and delete
 * one child at a time, and close it with the opening result. The concrete sets supply createChild
 * and pass what they build through adopt, which hands down the set's show state.
 */
#include "reader/entities/c5_entity_group.h"

#include "reader/entities/c5_pending_services.h"
#include "reader/entities/c5_trace_log.h"
#include "reader/entities/c5_walk_support.h"
#include "reader/storage/reader_state.h"

int CC5EntityGroup::exportEntity()
{
    CC5TraceLog* log = getTraceLog();
    CC5ExportEntity* hook = getExportEntity();
    int count = getChildCount();
    int result = openContainerWalk(log, hook, count);
    if (result != 1)
        return result;
    char* name = isFeatureReadingEnabled() ? topmostDisplayName(this, getType() == kEntitySolidGroup) : nullptr;
    for (int i = 0; i < count; ++i) {
        CC5Entity* child = createChild(i);
        if (!child)
            continue;
        if (name)
            child->setName(name);
        child->exportEntity();
        delete child;
        // Cancelling is checked after the child is deleted, so only the name is left to free on
        // this early way out.
        if (isWalkCancelled(log)) {
            delete[] name;
            return cancelContainerWalk(hook);
        }
        stepWalkProgress(log);
    }
    delete[] name;
    return closeContainerWalk(log, hook, result);
}

int CC5EntityGroup::getShowState()
{
    return isCgmRecordInSeeBodyCont(getId(), getTag());
}

int CC5EntityGroup::getChildCount()
{
    return getCgmRecordRefCount(getId());
}

CC5Entity** CC5EntityGroup::getChildren()
{
    int count = getChildCount();
    // The array has at least one slot, and the trailing parentheses set every entry to null. The
    // caller owns both the array and the children in it.
    CC5Entity** children = new CC5Entity*[count > 0 ? count : 1]();
    for (int i = 0; i < count; ++i)
        children[i] = createChild(i);
    return children;
}

int CC5EntityGroup::getItemCount()
{
    return getCgmGroupItemCount(getId());
}

int CC5EntityGroup::getItems(std::vector<int32_t>& items)
{
    return copyCgmGroupItems(getId(), items);
}

bool CC5EntityGroup::hasItems()
{
    return getItemCount() >= 1;
}

int CC5EntityGroup::isActive()
{
    return isBodyActive(getTag());
}

CC5Entity* CC5EntityGroup::adopt(CC5Entity* child)
{
    // Null passes through unchanged, so createChild can hand over a factory result without
    // checking it first.
    if (child)
        child->setShowState(getShowState());
    return child;
}
