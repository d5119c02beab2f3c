/*
 * Fills parallel lists of names and ids once at construction; both getters check against the name
 * count, so the lists must be equally long.
 */
#include "reader/entities/c5_name_path.h"

#include "reader/features/feature_display_names.h"

CC5NamePath::CC5NamePath(int32_t objectId)
{
    getOwnerNamePath(objectId, names_, ids_);
}

const char* CC5NamePath::getName(int index) const
{
    return index >= 0 && index < getCount() ? names_[size_t(index)].c_str() : nullptr;
}

int32_t CC5NamePath::getId(int index) const
{
    return index >= 0 && index < getCount() ? ids_[size_t(index)] : -1;
}
