#pragma once

#include "translator/adapters/c5k_surface.h"

namespace oxTranslatorCATIA5 {

// Converts a face on an offset surface (code 1214) into a face_surface.
class C5K_OffsetSurface : public C5K_Surface {
 public:
  C5K_OffsetSurface();
  ~C5K_OffsetSurface() override;

  // Only an offset surface whose face leads down to a base surface is
  // converted (else null, silently); the result, exact offsets included, is
  // recorded under the surface record.
  ox::Reference<oxModelDefn::surface> convertBasisSurface(CC5GeomSurface* surface) override;
};

}  // namespace oxTranslatorCATIA5
