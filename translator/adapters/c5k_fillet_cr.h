#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a face on a constant-radius fillet (code 1216) into a face_surface.
class C5K_FilletCR : public C5K_Surface {
 public:
  C5K_FilletCR();
  ~C5K_FilletCR() override;
};

}  // namespace oxTranslatorCATIA5
