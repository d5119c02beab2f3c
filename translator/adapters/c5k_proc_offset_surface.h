#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a face on a procedural offset surface (code 1215) into a face_surface.
class C5K_ProcOffsetSurface : public C5K_Surface {
 public:
  C5K_ProcOffsetSurface();
  ~C5K_ProcOffsetSurface() override;
};

}  // namespace oxTranslatorCATIA5
