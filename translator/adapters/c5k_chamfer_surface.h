#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a chamfer face (code 1244) into a face_surface.
class C5K_ChamferSurface : public C5K_Surface {
 public:
  C5K_ChamferSurface();
  ~C5K_ChamferSurface() override;
};

}  // namespace oxTranslatorCATIA5
