/*
 * Binds the conversion in C5K_Surface to entity code 1242.
 */
#include "translator/adapters/c5k_draft_surface.h"

namespace oxTranslatorCATIA5 {

C5K_DraftSurface::C5K_DraftSurface() : C5K_Surface(1242) {}

C5K_DraftSurface::~C5K_DraftSurface() = default;

}  // namespace oxTranslatorCATIA5
