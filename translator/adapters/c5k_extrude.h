#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a face on an extrusion (code 1210) into a face_surface.
class C5K_Extrude : public C5K_Surface {
 public:
  C5K_Extrude();
  ~C5K_Extrude() override;
};

}  // namespace oxTranslatorCATIA5
