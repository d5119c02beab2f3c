#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a B-spline face (code 1231) into a face_surface.
class C5K_BSplineSurface : public C5K_Surface {
 public:
  C5K_BSplineSurface();
  ~C5K_BSplineSurface() override;
};

}  // namespace oxTranslatorCATIA5
