/*
 * Selects face code 1203, which C5K_Surface converts through buildSphere.
 */
#include "translator/adapters/c5k_sphere.h"

namespace oxTranslatorCATIA5 {

C5K_Sphere::C5K_Sphere() : C5K_Surface(1203) {}

C5K_Sphere::~C5K_Sphere() = default;

}  // namespace oxTranslatorCATIA5
