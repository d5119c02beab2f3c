/*
 * Passes face code 1202 to C5K_Surface, from which all other behaviour is inherited.
 */
#include "translator/adapters/c5k_cone.h"

namespace oxTranslatorCATIA5 {

C5K_Cone::C5K_Cone() : C5K_Surface(1202) {}

C5K_Cone::~C5K_Cone() = default;

}  // namespace oxTranslatorCATIA5
