#pragma once
// The edge builder: the curve in space of an edge stored in a face's
// parameter plane, sampled through the edge evaluator and fitted, then
// trimmed to the bounded edge (by its end points where it has distinct
// ones, else by its parameters). The edge adapters derive from C5K_Edge.

#include <memory>

#include "host/base/ox_reference.h"
#include "host/model/curve.h"
#include "host/model/curve_evaluator.h"
#include "translator/adapters/c5k_curve.h"

class CC5GeomCurve;
class CC5GeomEdgeCurve;
class CC5GeomSurface;

namespace oxTranslatorCATIA5 {

// True for the bounded edges 1150-1155, 1160 and 1170.
bool isEdgeCurveEntityType(int code);
// The name of an edge curve code (150-155, 160, 170) in fit messages.
const char* edgeTypeName(int code);

class C5K_Edge : public C5K_Curve {
 public:
  // 1 when an entity is attached, else 0; each edge adapter has its own.
  int beginExport() override;
  int endExport() override;

  // Makes every edge fit fail, so that tests reach the exact builders in the
  // parameter plane on any edge.
  static void refuseFitsForTesting(bool refuse);

  // Whether a fit within tolerance keeps the shape of the edge curve: not
  // for a curved edge no bigger than twice the tolerance (it lies within the
  // tolerance of its chord, or of one point when closed), nor for a curved
  // edge on a support that bends tighter than twice the tolerance (a fit off
  // by the tolerance can stand anywhere across it). A straight edge keeps its
  // shape in any fit. True for a curve the edges cannot sample.
  static bool fitKeepsShape(CC5GeomCurve* curve, double tolerance);
  // The fitted curve in space, untrimmed; null when the fit is refused.
  static ox::Reference<oxModelDefn::curve> fitEdgeCurve(CC5GeomCurve* curve, double tolerance);
  // The fit trimmed to the bounded edge, with the curve's record index as
  // its step id; null after "Could not evaluate Edge".
  static ox::Reference<oxModelDefn::curve> fitTrimmedEdgeCurve(CC5GeomCurve* curve, double tolerance);
  // The same without message and step id.
  static ox::Reference<oxModelDefn::curve> fitAndTrimEdgeCurve(CC5GeomCurve* curve, double tolerance);
  static ox::Reference<oxModelDefn::curve> trimFittedEdgeCurve(CC5GeomCurve* curve, double t0, double t1,
                                                               const double p0[3], const double p1[3],
                                                               bool preferPoints, bool sense, double tolerance);
};

// Presents the image in space of an edge curve to the fitters. The
// derivatives go out with unit length: the fitters use their directions.
class C5K_EdgeEvaluator : public oxModelDefn::curve_evaluator {
 public:
  explicit C5K_EdgeEvaluator(CC5GeomCurve* curve);
  ~C5K_EdgeEvaluator() override;
  bool evaluate(double t, double point[3], double firstDerivative[3], double secondDerivative[3]) override;
  // An edge whose bounded edge has both end points is closed exactly when
  // they meet, whatever the curve itself says.
  int closure() override;
  // The bounded edge's range, always increasing.
  void domain(oxModelDefn::parametric_domain& domain) override;
  int dimension() override { return 3; }

 private:
  CC5GeomCurve* curve_;  // not owned
  // A curve of a parameter plane evaluates on its support surface, made
  // once here rather than for each of the fitter's many samples.
  CC5GeomEdgeCurve* edge_curve_ = nullptr;
  std::unique_ptr<CC5GeomSurface> support_;
};

}  // namespace oxTranslatorCATIA5
