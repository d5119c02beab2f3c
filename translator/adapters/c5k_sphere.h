#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a spherical face (code 1203) into a face_surface.
class C5K_Sphere : public C5K_Surface {
 public:
  C5K_Sphere();
  ~C5K_Sphere() override;
};

}  // namespace oxTranslatorCATIA5
