#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a conical face (code 1202) into a face_surface.
class C5K_Cone : public C5K_Surface {
 public:
  C5K_Cone();
  ~C5K_Cone() override;
};

}  // namespace oxTranslatorCATIA5
