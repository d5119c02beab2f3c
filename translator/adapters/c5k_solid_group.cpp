/*
 * Accepts only an entity of type kEntitySolidGroup and builds nothing; 0 means a wrong or absent
 * entity.
 */
#include "translator/adapters/c5k_solid_group.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

int C5K_SolidGroup::beginExport() { return getEntity() && getEntity()->getType() == kEntitySolidGroup ? 1 : 0; }

int C5K_SolidGroup::endExport() { return getEntity() ? 1 : 0; }

}  // namespace oxTranslatorCATIA5
