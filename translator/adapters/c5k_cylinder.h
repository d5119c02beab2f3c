#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a cylindrical face (code 1201) into a face_surface.
class C5K_Cylinder : public C5K_Surface {
 public:
  C5K_Cylinder();
  ~C5K_Cylinder() override;
};

}  // namespace oxTranslatorCATIA5
