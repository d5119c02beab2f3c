/*
 * Supplies type code 1241; the conversion itself is inherited from C5K_Surface.
 */
#include "translator/adapters/c5k_fillet.h"

namespace oxTranslatorCATIA5 {

C5K_Fillet::C5K_Fillet() : C5K_Surface(1241) {}

C5K_Fillet::~C5K_Fillet() = default;

}  // namespace oxTranslatorCATIA5
