#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a fillet face (code 1241) into a face_surface.
class C5K_Fillet : public C5K_Surface {
 public:
  C5K_Fillet();
  ~C5K_Fillet() override;
};

}  // namespace oxTranslatorCATIA5
