#pragma once
// The curve builder: turns one reader curve (the basis of a bounded curve, or
// the profile of an extrusion or revolution) into a neutral-model curve, and
// the evaluator through which curves without an exact counterpart are sampled
// and fitted. Every builder keeps no state and answers a new reference or null.

#include <cstdint>

#include "host/base/ox_linear.h"
#include "host/base/ox_reference.h"
#include "host/model/conics.h"
#include "host/model/curve.h"
#include "host/model/curve_evaluator.h"
#include "host/model/surface.h"
#include "reader/entities/c5_export_entity.h"

class CC5Entity;
class CC5GeomCurve;

namespace oxTranslatorCATIA5 {

class catia5Import;

// True for the bounded curves 1100-1130 whose basis curves the builder makes.
bool isCurveEntityType(int code);
// The name of a curve code in fitting messages; "Unknown" for other codes.
const char* curveTypeName(int code);
bool isNear(double a, double b, double tolerance);
double clampToRange(double value, const oxLinear::Range1d& range);

// The piece of a basis curve that a bounded curve uses, in the basis curve's
// own parameter; an inverted piece is told by sense false, never by swapping.
struct C5K_TrimRange {
  double t0 = 0.0;
  double t1 = 0.0;
  bool sense = true;
};

class C5K_Curve : public CC5ExportEntity {
 public:
  C5K_Curve();
  ~C5K_Curve() override;
  int beginExport() override { return 1; }
  int endExport() override { return 1; }

  // Dispatch on the curve's code; null for a null curve and for codes
  // without a builder here.
  static ox::Reference<oxModelDefn::curve> convertCurveGeometry(CC5GeomCurve* curve, bool trim);

  static ox::Reference<oxModelDefn::curve> buildLine(CC5GeomCurve* curve, bool trim);
  static ox::Reference<oxModelDefn::curve> buildCircle(CC5GeomCurve* curve, bool trim);
  static ox::Reference<oxModelDefn::curve> buildEllipse(CC5GeomCurve* curve, bool trim);
  // The neutral conics run in degrees, the reader's in radians.
  static ox::Reference<oxModelDefn::curve> reparametriseConic(const ox::Reference<oxModelDefn::conic>& conic,
                                                              double t0, double t1, bool trim, bool sense);
  static ox::Reference<oxModelDefn::curve> buildPolynomialCurve(CC5GeomCurve* curve, bool trim);
  static ox::Reference<oxModelDefn::curve> buildBSplineCurve(CC5GeomCurve* curve, bool trim);
  static ox::Reference<oxModelDefn::curve> buildSpiral(CC5GeomCurve* curve, bool trim, double tolerance);
  static ox::Reference<oxModelDefn::curve> buildProceduralCurve(CC5GeomCurve* curve, bool trim, double tolerance);

  // Edges of faces, stored in their support's parameter plane: the fitted
  // curve in space when the fit succeeds, else the exact curve in the
  // parameter plane as a bounded_pcurve on the neutral support (or, for a
  // spline whose range collapses, the bare 2D spline).
  static ox::Reference<oxModelDefn::curve> buildEdgeLine(CC5GeomCurve* curve);
  static ox::Reference<oxModelDefn::curve> buildEdgeArc(CC5GeomCurve* curve);
  static ox::Reference<oxModelDefn::curve> buildEdgeEllipse(CC5GeomCurve* curve);
  static ox::Reference<oxModelDefn::curve> buildEdgeParabola(CC5GeomCurve* curve);
  static ox::Reference<oxModelDefn::curve> buildEdgeHyperbola(CC5GeomCurve* curve);
  static ox::Reference<oxModelDefn::curve> buildEquationalEdge(CC5GeomCurve* curve, double tolerance);
  static ox::Reference<oxModelDefn::curve> buildEdgePolynomialCurve(CC5GeomCurve* curve);
  static ox::Reference<oxModelDefn::curve> buildEdgeBSplineCurve(CC5GeomCurve* curve);
  // The neutral support of an edge curve, converted once per surface record.
  static ox::Reference<oxModelDefn::surface> getSupportSurface(CC5GeomCurve* curve);
  // The 2D curve on the support in the reader's parameters: on a left-handed
  // cone, sphere, torus or revolution that is the neutral support with its
  // angle turned back (the neutral surface turns it the other way).
  static ox::Reference<oxModelDefn::curve> buildBoundedPcurve(CC5GeomCurve* curve,
                                                              const ox::Reference<oxModelDefn::curve>& curve2d);
  // The range of an edge curve on its bounded edge; lines and arcs keep
  // their own ends where they lie within 0.001 of the edge's.
  static C5K_TrimRange edgeTrimRange(CC5GeomCurve* curve, int edgeType);

  // The range of the curve on its bounded parent when the parent's type is
  // expectedType (any bounded curve type when expectedType is 0); otherwise
  // the curve's own [start, end] with sense true.
  static C5K_TrimRange trimRange(CC5GeomCurve* curve, int expectedType);

  // Fitting of curves without an exact form. Each fit writes its elapsed
  // time at level 1, also when it fails.
  static ox::Reference<oxModelDefn::curve> fitCurve(CC5GeomCurve* curve, double tolerance);
  static ox::Reference<oxModelDefn::curve> trimFittedCurve(CC5GeomCurve* curve, double t0, double t1, bool sense,
                                                           double tolerance);
  static ox::Reference<oxModelDefn::curve> fitAndTrimCurve(CC5GeomCurve* curve, double tolerance);
  // A record's fit is made once and kept untrimmed under the record's index;
  // each request with trim cuts it to its own bounded curve, so two bounded
  // curves on one basis each get their own extent.
  static ox::Reference<oxModelDefn::curve> fitCurveGeometry(CC5GeomCurve* curve, bool trim, double tolerance);
  static ox::Reference<oxModelDefn::curve> getProcessedCurve(catia5Import* importer, int32_t id);
  // The item converted before under the record, when it is a geometric one.
  static ox::Reference<oxModelDefn::geometric_representation_item> getProcessedItem(catia5Import* importer,
                                                                                    int32_t id);

  // Hands a converted curve to the adapter of the entity's parent: a curve
  // group puts it into the shape representation, a composite curve takes it
  // as a segment. 0 without item, entity or parent.
  int addToParent(const ox::Reference<oxModelDefn::geometric_representation_item>& item);

 protected:
  // Trims a spline by the range clamped into its domain; a range shorter
  // than the host's tolerance leaves the spline whole.
  static ox::Reference<oxModelDefn::curve> trimSpline(const ox::Reference<oxModelDefn::curve>& spline,
                                                      C5K_TrimRange range);

 private:
  static ox::Reference<oxModelDefn::curve> trimFit(CC5GeomCurve* curve, const ox::Reference<oxModelDefn::curve>& fit,
                                                   const C5K_TrimRange& range);
};

// Presents a reader curve to the fitters. The derivatives go out with unit
// length: the fitters use their directions only.
class C5K_CurveEvaluator : public oxModelDefn::curve_evaluator {
 public:
  explicit C5K_CurveEvaluator(CC5GeomCurve* curve) : curve_(curve) {}
  bool evaluate(double t, double point[3], double firstDerivative[3], double secondDerivative[3]) override;
  int closure() override;
  void domain(oxModelDefn::parametric_domain& domain) override;
  int dimension() override { return 3; }

 private:
  CC5GeomCurve* curve_;  // not owned
};

}  // namespace oxTranslatorCATIA5
