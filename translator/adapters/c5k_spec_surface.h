#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a face on a spec surface (code 1251) into a face_surface.
class C5K_SpecSurface : public C5K_Surface {
 public:
  C5K_SpecSurface();
  ~C5K_SpecSurface() override;
};

}  // namespace oxTranslatorCATIA5
