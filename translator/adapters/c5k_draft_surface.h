#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a draft face (code 1242) into a face_surface.
class C5K_DraftSurface : public C5K_Surface {
 public:
  C5K_DraftSurface();
  ~C5K_DraftSurface() override;
};

}  // namespace oxTranslatorCATIA5
