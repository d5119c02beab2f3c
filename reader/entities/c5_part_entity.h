#pragma once

#include "reader/entities/c5_entity_group.h"

// The part document: opening it reads the whole container file; deleting it
// releases every process-wide table of the document.
class CC5PartEntity : public CC5EntityGroup {
public:
    CC5PartEntity(const char* path, const char* secondPath);
    ~CC5PartEntity() override;

    // A new group entity for the part's i-th geometrical set, owned by the
    // caller; null when the set's record is missing or its kind is not 1 to 4.
    CC5EntityGroup* getGroup(int index);
};

// The naming pass that completes the B-rep naming records of the part.
void linkMFBrpRecords(CC5PartEntity* part);
