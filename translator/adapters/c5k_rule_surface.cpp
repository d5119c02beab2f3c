/*
 * Selects face code 1243, which C5K_Surface converts through buildRuledSurface.
 */
#include "translator/adapters/c5k_rule_surface.h"

namespace oxTranslatorCATIA5 {

C5K_RuleSurface::C5K_RuleSurface() : C5K_Surface(1243) {}

C5K_RuleSurface::~C5K_RuleSurface() = default;

}  // namespace oxTranslatorCATIA5
