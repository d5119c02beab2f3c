/*
 * Passes face code 1231 to C5K_Surface, from which all other behaviour is inherited.
 */
#include "translator/adapters/c5k_bspline_surface.h"

namespace oxTranslatorCATIA5 {

C5K_BSplineSurface::C5K_BSplineSurface() : C5K_Surface(1231) {}

C5K_BSplineSurface::~C5K_BSplineSurface() = default;

}  // namespace oxTranslatorCATIA5
