#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a face on a linearly transformed surface (code 1246) into a face_surface.
class C5K_LinTrfSurface : public C5K_Surface {
 public:
  C5K_LinTrfSurface();
  ~C5K_LinTrfSurface() override;
};

}  // namespace oxTranslatorCATIA5
