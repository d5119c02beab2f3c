/*
 * Binds the conversion in C5K_Surface to entity code 1201.
 */
#include "translator/adapters/c5k_cylinder.h"

namespace oxTranslatorCATIA5 {

C5K_Cylinder::C5K_Cylinder() : C5K_Surface(1201) {}

C5K_Cylinder::~C5K_Cylinder() = default;

}  // namespace oxTranslatorCATIA5
