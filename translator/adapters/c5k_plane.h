#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a planar face (code 1200) into a face_surface.
class C5K_Plane : public C5K_Surface {
 public:
  C5K_Plane();
  ~C5K_Plane() override;
};

}  // namespace oxTranslatorCATIA5
