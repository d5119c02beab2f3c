#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a face on an offset surface (code 1214) into a face_surface.
class C5K_OffsetSurface : public C5K_Surface {
 public:
  C5K_OffsetSurface();
  ~C5K_OffsetSurface() override;
};

}  // namespace oxTranslatorCATIA5
