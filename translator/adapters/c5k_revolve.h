#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a face on a surface of revolution (code 1211) into a face_surface.
class C5K_Revolve : public C5K_Surface {
 public:
  C5K_Revolve();
  ~C5K_Revolve() override;
};

}  // namespace oxTranslatorCATIA5
