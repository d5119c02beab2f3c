/*
 * Accepts only an entity of type kEntitySolid and builds nothing; 0 means a wrong or absent
 * entity.
 */
#include "translator/adapters/c5k_solid.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

int C5K_Solid::beginExport() { return getEntity() && getEntity()->getType() == kEntitySolid ? 1 : 0; }

int C5K_Solid::endExport() { return getEntity() ? 1 : 0; }

}  // namespace oxTranslatorCATIA5
