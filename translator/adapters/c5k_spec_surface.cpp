/*
 * Selects face code 1251, which C5K_Surface converts through convertFittedSurface.
 */
#include "translator/adapters/c5k_spec_surface.h"

namespace oxTranslatorCATIA5 {

C5K_SpecSurface::C5K_SpecSurface() : C5K_Surface(1251) {}

C5K_SpecSurface::~C5K_SpecSurface() = default;

}  // namespace oxTranslatorCATIA5
