/*
 * Passes face code 1215 to C5K_Surface, which then expects a basis of code 215.
 */
#include "translator/adapters/c5k_proc_offset_surface.h"

namespace oxTranslatorCATIA5 {

C5K_ProcOffsetSurface::C5K_ProcOffsetSurface() : C5K_Surface(1215) {}

C5K_ProcOffsetSurface::~C5K_ProcOffsetSurface() = default;

}  // namespace oxTranslatorCATIA5
