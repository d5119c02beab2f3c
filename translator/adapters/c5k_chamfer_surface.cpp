/*
 * Passes face code 1244 to C5K_Surface, from which all other behaviour is inherited.
 */
#include "translator/adapters/c5k_chamfer_surface.h"

namespace oxTranslatorCATIA5 {

C5K_ChamferSurface::C5K_ChamferSurface() : C5K_Surface(1244) {}

C5K_ChamferSurface::~C5K_ChamferSurface() = default;

}  // namespace oxTranslatorCATIA5
