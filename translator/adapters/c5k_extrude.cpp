/*
 * Supplies type code 1210; the conversion itself is inherited from C5K_Surface.
 */
#include "translator/adapters/c5k_extrude.h"

namespace oxTranslatorCATIA5 {

C5K_Extrude::C5K_Extrude() : C5K_Surface(1210) {}

C5K_Extrude::~C5K_Extrude() = default;

}  // namespace oxTranslatorCATIA5
