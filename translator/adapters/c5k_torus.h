#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a toroidal face (code 1204) into a face_surface.
class C5K_Torus : public C5K_Surface {
 public:
  C5K_Torus();
  ~C5K_Torus() override;
};

}  // namespace oxTranslatorCATIA5
