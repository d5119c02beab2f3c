#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a face on a swept surface (code 1212) into a face_surface.
class C5K_Sweep : public C5K_Surface {
 public:
  C5K_Sweep();
  ~C5K_Sweep() override;
};

}  // namespace oxTranslatorCATIA5
