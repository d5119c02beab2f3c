#include "translator/adapters/c5k_body.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

int C5K_Body::beginExport() { return getEntity() && getEntity()->getType() == kEntityBody ? 1 : 0; }

int C5K_Body::endExport() { return getEntity() ? 1 : 0; }

}  // namespace oxTranslatorCATIA5
