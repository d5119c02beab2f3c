#include "translator/adapters/c5k_edge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/base/ox_linear.h"
#include "host/base/ox_os_output.h"
#include "host/base/ox_os_stopwatch.h"
#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/parametric_domain.h"
#include "host/model/points.h"
#include "host/model/spline_fitting.h"
#include "host/vx/vx_compact_spline.h"
#include "host/vx/vx_distance_tolerance.h"
#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_edge_curve.h"
#include "reader/entities/c5_geom_surface.h"
#include "translator/adapters/c5k_self_intersection.h"
#include "translator/c5_fit_times.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

oxLinear::Point toPoint(const double p[3]) { return oxLinear::Point(p[0], p[1], p[2]); }

oxLinear::Vector unit(const double v[3]) {
  oxLinear::Vector u(v[0], v[1], v[2]);
  u.normalize();
  return u;
}

// The bounded edge above an edge curve, null when the parent is none.
CC5GeomBoundedCurve* boundedEdgeOf(CC5GeomCurve* curve) {
  CC5Entity* parent = curve->getParent();
  if (!parent || !isEdgeCurveEntityType(parent->getType())) return nullptr;
  return dynamic_cast<CC5GeomBoundedCurve*>(parent);
}

bool fitsRefused = false;

// Two curves of one edge within this of each other are one curve: twice the
// tolerance of the points that end an edge, so that curves on faces that the
// system placed that tolerance apart still count as one.
constexpr double kSameCurveTolerance = 0.002;
constexpr int kApartSamples = 8;

double pointDistance(const double a[3], const double b[3]) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// Whether the curve in space of one use of an edge strays from that of
// another by more than kSameCurveTolerance: samples of the one against
// the nearest span of the other's polyline, refined on the curve. Undecided
// (a curve that does not evaluate) counts as together.
bool standsApart(CC5GeomCurve* use, CC5GeomCurve* other) {
  C5K_EdgeEvaluator useEvaluator(use), otherEvaluator(other);
  oxModelDefn::parametric_domain u, o;
  useEvaluator.domain(u);
  otherEvaluator.domain(o);
  auto otherAt = [&](double fraction, double P[3]) {
    double D1[3], D2[3];
    return otherEvaluator.evaluate(o.getLow() + (o.getHigh() - o.getLow()) * fraction, P, D1, D2);
  };
  constexpr int kSpans = 64;
  std::vector<std::array<double, 3>> polyline;  // made for the first sample that needs it
  for (int k = 1; k < kApartSamples; ++k) {
    double P[3], D1[3], D2[3];
    const double fraction = static_cast<double>(k) / kApartSamples;
    if (!useEvaluator.evaluate(u.getLow() + (u.getHigh() - u.getLow()) * fraction, P, D1, D2)) return false;
    // Uses of one edge mostly run alike, either way: the other's point at
    // the same share of its domain, a point on it, settles most samples.
    double Q[3], R[3];
    if ((otherAt(fraction, Q) && pointDistance(P, Q) <= kSameCurveTolerance) ||
        (otherAt(1 - fraction, R) && pointDistance(P, R) <= kSameCurveTolerance))
      continue;
    if (polyline.empty()) {
      polyline.resize(kSpans + 1);
      for (int i = 0; i <= kSpans; ++i)
        if (!otherAt(static_cast<double>(i) / kSpans, polyline[i].data())) return false;
    }
    int nearest = 0;
    for (int i = 1; i <= kSpans; ++i)
      if (pointDistance(P, polyline[i].data()) < pointDistance(P, polyline[nearest].data())) nearest = i;
    // The polyline's points lie on the curve too.
    if (pointDistance(P, polyline[nearest].data()) <= kSameCurveTolerance) continue;
    // The curve's own projection on the spans beside that point finds a
    // point within the tolerance, or the nearest it came to (nothing when
    // that is farther than 0.1).
    const double step = (o.getHigh() - o.getLow()) / kSpans;
    const double t = o.getLow() + step * nearest;
    double projected = 0;
    const int found = other->projectPointInRange(P, std::max(o.getLow(), t - step), std::min(o.getHigh(), t + step),
                                                 &projected, kSameCurveTolerance);
    if (found == 0) return true;
    double F[3];
    if (found == 1 && otherEvaluator.evaluate(projected, F, D1, D2) && pointDistance(P, F) > kSameCurveTolerance)
      return true;
  }
  return false;
}

}  // namespace

bool isEdgeCurveEntityType(int code) {
  switch (code - kEntityBoundedCurveBase) {
    case 150:
    case 151:
    case 152:
    case 153:
    case 154:
    case 155:
    case 160:
    case 170:
      return true;
    default:
      return false;
  }
}

const char* edgeTypeName(int code) {
  switch (code) {
    case 150:
      return "Linear Edge";
    case 151:
      return "Circular Edge";
    case 152:
      return "Elliptical Edge";
    case 153:
      return "Parabolic Edge";
    case 154:
      return "Hyperbolic Edge";
    case 155:
      return "Equational Curve Edge";
    case 160:
      return "Polynomial Curve Edge";
    case 170:
      return "BSpline Curve Edge";
    default:
      return "Unknown Edge";
  }
}

int C5K_Edge::beginExport() { return getEntity() ? 1 : 0; }
int C5K_Edge::endExport() { return getEntity() ? 1 : 0; }

void C5K_Edge::refuseFitsForTesting(bool refuse) { fitsRefused = refuse; }

ox::Reference<oxModelDefn::curve> C5K_Edge::fitEdgeCurve(CC5GeomCurve* curve, double tolerance) {
  if (!curve) return nullptr;
  oxVX::vxCompactSpline spline;
  C5K_EdgeEvaluator evaluator(curve);
  oxOS::StopWatch watch;
  watch.start();
  bool ok = !fitsRefused && oxModelDefn::sample_and_fit_spline_curve_to_points(evaluator, tolerance, spline);
  const double seconds = watch.stop();
  addFitTime(C5K_FitKind::edge, seconds);
  std::string elapsed = oxOS::AppOutputStream::elapsed(seconds);
  catia5Import::getImporter()->output()(2, "Fit %s %s (ID %d) in %s\n", edgeTypeName(curve->getType()), "3D",
                                        static_cast<int>(curve->getId()), elapsed.c_str());
  if (!ok) return nullptr;
  ox::Reference<oxModelDefn::b_spline_curve> fit =
      new oxModelDefn::b_spline_curve(spline, 7, 5, kSelfIntersectionUnchecked);
  if (!fit->isValid()) return nullptr;
  return fit;
}

ox::Reference<oxModelDefn::curve> C5K_Edge::trimFittedEdgeCurve(CC5GeomCurve* curve, double t0, double t1,
                                                                const double p0[3], const double p1[3],
                                                                bool preferPoints, bool sense, double tolerance) {
  if (!curve) return nullptr;
  ox::Reference<oxModelDefn::curve> fit = fitEdgeCurve(curve, tolerance);
  if (!fit) return nullptr;
  // A fit that collapsed to one short segment cannot be cut by points: both
  // would project onto its ends alike.
  auto spline = fit.dynamicCast<oxModelDefn::b_spline_curve>();
  if (preferPoints && spline && spline->getDegree() == 1 && spline->getSpans() == 1) {
    const auto& poles = spline->getControlPoints();
    if (poles.size() >= 2 &&
        oxLinear::distance(poles[0]->getPoint(), poles[poles.size() - 1]->getPoint()) < VXI_getDistanceTolerance())
      preferPoints = false;
  }
  ox::Reference<oxModelDefn::trimmed_curve> piece =
      preferPoints ? new oxModelDefn::trimmed_curve(fit, new oxModelDefn::cartesian_point(p0),
                                                    new oxModelDefn::cartesian_point(p1), sense)
                   : new oxModelDefn::trimmed_curve(fit, t0, t1, sense);
  if (!piece->isValid()) return nullptr;
  return piece;
}

ox::Reference<oxModelDefn::curve> C5K_Edge::fitAndTrimEdgeCurve(CC5GeomCurve* curve, double tolerance) {
  if (!curve) return nullptr;
  bool preferPoints = true;
  double t0 = curve->getStartParam(), t1 = curve->getEndParam();
  bool sense = true;
  double p0[3] = {0, 0, 0}, p1[3] = {0, 0, 0};
  if (CC5GeomBoundedCurve* edge = boundedEdgeOf(curve)) {
    t0 = edge->getStartParam();
    t1 = edge->getEndParam();
    edge->adjustParamRange(&t0, &t1);
    sense = !(t0 > t1);
    if (edge->getStartPoint(p0) != 1) preferPoints = false;
    if (edge->getEndPoint(p1) != 1) preferPoints = false;
  } else {
    double d1[3], d2[3];
    if (curve->evalPoint(t0, p0, d1, d2) != 1) preferPoints = false;
    if (curve->evalPoint(t1, p1, d1, d2) != 1) preferPoints = false;
  }
  // A closed edge starts and ends at one point, which cannot tell its piece.
  if (preferPoints && oxLinear::equivalent(toPoint(p0), toPoint(p1), oxLinear::epsilonTol)) preferPoints = false;
  return trimFittedEdgeCurve(curve, t0, t1, p0, p1, preferPoints, sense, tolerance);
}

ox::Reference<oxModelDefn::curve> C5K_Edge::fitTrimmedEdgeCurve(CC5GeomCurve* curve, double tolerance) {
  if (!curve) return nullptr;
  // The faces of a tolerant edge keep p-curves that stand apart, and the
  // part's own tessellation draws the edge along the edge record's own curve:
  // where this face's p-curve strays from it, the curve in space, which both
  // faces share, follows the edge's own, whichever face comes first.
  std::unique_ptr<CC5GeomBoundedCurve> ownUse;
  std::unique_ptr<CC5GeomCurve> own;
  if (CC5GeomBoundedCurve* edge = boundedEdgeOf(curve)) ownUse = edge->createOwnCurveUse();
  if (ownUse) own = ownUse->getCurve();
  if (own && !standsApart(curve, own.get())) own.reset();
  ox::Reference<oxModelDefn::curve> r = own ? fitAndTrimEdgeCurve(own.get(), tolerance) : nullptr;
  if (!r) r = fitAndTrimEdgeCurve(curve, tolerance);
  if (!r) {
    catia5Import::getImporter()->output()("Could not evaluate Edge %s.\n", curve->getName());
    return nullptr;
  }
  r->setStepID(curve->getId());
  return r;
}

C5K_EdgeEvaluator::C5K_EdgeEvaluator(CC5GeomCurve* curve) : curve_(curve) {
  edge_curve_ = dynamic_cast<CC5GeomEdgeCurve*>(curve);
  if (edge_curve_) support_ = edge_curve_->createSupportSurface();
}

C5K_EdgeEvaluator::~C5K_EdgeEvaluator() = default;

bool C5K_EdgeEvaluator::evaluate(double t, double point[3], double firstDerivative[3], double secondDerivative[3]) {
  double P[3], D1[3], D2[3];
  const int status = edge_curve_ && support_ ? edge_curve_->evalPointOn(*support_, t, P, D1, D2)
                                             : curve_->evalPoint(t, P, D1, D2);
  if (status != 1) return false;
  oxLinear::Vector first = unit(D1), second = unit(D2);
  for (int i = 0; i < 3; ++i) point[i] = P[i];
  firstDerivative[0] = first.x;
  firstDerivative[1] = first.y;
  firstDerivative[2] = first.z;
  secondDerivative[0] = second.x;
  secondDerivative[1] = second.y;
  secondDerivative[2] = second.z;
  return true;
}

int C5K_EdgeEvaluator::closure() {
  int r = 0;
  if (curve_->isClosed() != 0) r = 1;
  if (curve_->isPeriodic() != 0) r = 2;
  if (CC5GeomBoundedCurve* edge = boundedEdgeOf(curve_)) {
    double S[3], E[3];
    if (edge->getStartPoint(S) == 1 && edge->getEndPoint(E) == 1)
      return oxLinear::equivalent(toPoint(S), toPoint(E), oxLinear::epsilonTol) ? 1 : 0;
  }
  return r;
}

void C5K_EdgeEvaluator::domain(oxModelDefn::parametric_domain& domain) {
  double t0 = curve_->getStartParam(), t1 = curve_->getEndParam();
  if (CC5GeomBoundedCurve* edge = boundedEdgeOf(curve_)) {
    t0 = edge->getStartParam();
    t1 = edge->getEndParam();
    edge->adjustParamRange(&t0, &t1);
  }
  if (t0 > t1) std::swap(t0, t1);
  domain.set(t0, t1, false);
}

}  // namespace oxTranslatorCATIA5
