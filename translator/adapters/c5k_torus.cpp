/*
 * Hands the face code 1204 to C5K_Surface and adds nothing else.
 */
#include "translator/adapters/c5k_torus.h"

namespace oxTranslatorCATIA5 {

C5K_Torus::C5K_Torus() : C5K_Surface(1204) {}

C5K_Torus::~C5K_Torus() = default;

}  // namespace oxTranslatorCATIA5
