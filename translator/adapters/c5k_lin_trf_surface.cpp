/*
 * Supplies type code 1246 and leaves the conversion to the inherited C5K_Surface.
 */
#include "translator/adapters/c5k_lin_trf_surface.h"

namespace oxTranslatorCATIA5 {

C5K_LinTrfSurface::C5K_LinTrfSurface() : C5K_Surface(1246) {}

C5K_LinTrfSurface::~C5K_LinTrfSurface() = default;

}  // namespace oxTranslatorCATIA5
