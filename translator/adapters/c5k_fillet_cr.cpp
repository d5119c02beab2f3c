/*
 * Supplies type code 1216; the conversion itself is inherited from C5K_Surface.
 */
#include "translator/adapters/c5k_fillet_cr.h"

namespace oxTranslatorCATIA5 {

C5K_FilletCR::C5K_FilletCR() : C5K_Surface(1216) {}

C5K_FilletCR::~C5K_FilletCR() = default;

}  // namespace oxTranslatorCATIA5
