/*
 * Refuses entities other than a part on entry; the end needs just an entity.
 */
#include "translator/adapters/c5k_part.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

int C5K_Part::beginExport() { return getEntity() && getEntity()->getType() == kEntityPart ? 1 : 0; }

int C5K_Part::endExport() { return getEntity() ? 1 : 0; }

}  // namespace oxTranslatorCATIA5
