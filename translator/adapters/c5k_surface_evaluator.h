#pragma once
// Presents a reader surface to the surface fitters. A surface under a face is
// sampled over the (u, v) box of the face's outer loop only: the face never
// reaches beyond it, and fitting the whole support would waste poles on
// geometry nobody sees.

#include "host/model/parametric_domain.h"
#include "host/model/surface_evaluator.h"

class CC5GeomSurface;

namespace oxTranslatorCATIA5 {

class C5K_SurfaceEvaluator : public oxModelDefn::surface_evaluator {
 public:
  // Takes the surface's own limits, or its face's outer-loop box when the
  // surface lies under a face and the box is known (timed at level 2); the
  // limits are then put in increasing order.
  explicit C5K_SurfaceEvaluator(CC5GeomSurface* surface);

  // The reader answers its second derivatives as (Duu, Duv, Dvv); the
  // interface asks for (Duu, Dvv, Duv). False (outputs untouched) where the
  // reader cannot evaluate.
  bool evaluate(const double uv[2], double point[3], double du[3], double dv[3], double duu[3], double dvv[3],
                double duv[3]) override;
  bool closedU() override;
  bool closedV() override;
  void uDomain(oxModelDefn::parametric_domain& domain) override { domain.set(umin_, umax_, false); }
  void vDomain(oxModelDefn::parametric_domain& domain) override { domain.set(vmin_, vmax_, false); }
  int dimension() override { return 3; }

 private:
  CC5GeomSurface* surface_;  // not owned
  double umin_, umax_, vmin_, vmax_;
};

}  // namespace oxTranslatorCATIA5
