/*
 * Supplies type code 1200; the conversion itself is inherited from C5K_Surface.
 */
#include "translator/adapters/c5k_plane.h"

namespace oxTranslatorCATIA5 {

C5K_Plane::C5K_Plane() : C5K_Surface(1200) {}

C5K_Plane::~C5K_Plane() = default;

}  // namespace oxTranslatorCATIA5
