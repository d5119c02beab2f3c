#include "translator/adapters/c5k_offset_surface.h"

namespace oxTranslatorCATIA5 {

C5K_OffsetSurface::C5K_OffsetSurface() : C5K_Surface(1214) {}

C5K_OffsetSurface::~C5K_OffsetSurface() = default;

}  // namespace oxTranslatorCATIA5
