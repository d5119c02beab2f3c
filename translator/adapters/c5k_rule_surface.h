#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a ruled face (code 1243) into a face_surface.
class C5K_RuleSurface : public C5K_Surface {
 public:
  C5K_RuleSurface();
  ~C5K_RuleSurface() override;
};

}  // namespace oxTranslatorCATIA5
