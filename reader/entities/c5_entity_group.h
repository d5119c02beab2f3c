#pragma once

#include <cstdint>
#include <vector>

#include "reader/entities/c5_entity.h"

// Base of the four geometrical-set (group) entities, each over a group record.
// Its children are the members of the record, created one at a time.
class CC5EntityGroup : public CC5Entity {
public:
    using CC5Entity::CC5Entity;

    // The set walk: every child is named after the set's feature, exported
    // and deleted before the next one is created.
    int exportEntity() override;
    // 0 when the record is flagged by its layout record, else whether its tag
    // is listed in the "CATSeeBodyCont" section.
    int getShowState() override;

    virtual int getChildCount();  // references of the record
    // A new child owned by the caller; null when the member is missing.
    virtual CC5Entity* createChild(int index) = 0;
    // A new[]'ed array of getChildCount children (entries may be null).
    virtual CC5Entity** getChildren();
    virtual int getItemCount();
    // The group record's items; their count.
    virtual int getItems(std::vector<int32_t>& items);
    virtual bool hasItems();
    virtual int isActive();

protected:
    // Gives a new child the set's show state.
    CC5Entity* adopt(CC5Entity* child);
};
