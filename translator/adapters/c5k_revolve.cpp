/*
 * Selects face code 1211, which C5K_Surface converts through buildRevolution.
 */
#include "translator/adapters/c5k_revolve.h"

namespace oxTranslatorCATIA5 {

C5K_Revolve::C5K_Revolve() : C5K_Surface(1211) {}

C5K_Revolve::~C5K_Revolve() = default;

}  // namespace oxTranslatorCATIA5
