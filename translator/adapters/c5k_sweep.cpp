/*
 * Binds face code 1212 to the conversion inherited from C5K_Surface.
 */
#include "translator/adapters/c5k_sweep.h"

namespace oxTranslatorCATIA5 {

C5K_Sweep::C5K_Sweep() : C5K_Surface(1212) {}

C5K_Sweep::~C5K_Sweep() = default;

}  // namespace oxTranslatorCATIA5
