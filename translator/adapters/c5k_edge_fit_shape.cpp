#include <algorithm>
#include <cmath>
#include <memory>

#include "host/base/ox_linear.h"
#include "host/model/parametric_domain.h"
#include "reader/entities/c5_geom_edge_curve.h"
#include "reader/entities/c5_geom_surface.h"
#include "translator/adapters/c5k_edge.h"

namespace oxTranslatorCATIA5 {

namespace {

// The sizes of an edge's shape, from points along it.
struct EdgeShape {
  double extent = 0;            // the diagonal of the points' box
  double edgeCurvature = 0;     // the largest of the edge in space
  double supportCurvature = 0;  // the largest principal curvature of the support at the points
};

// The larger principal curvature in absolute value of a surface with these
// derivatives; 0 where it is degenerate (a pole, an apex, a collapsed side),
// as no normal stands there.
double largestCurvature(const oxLinear::Vector& su, const oxLinear::Vector& sv, const oxLinear::Vector& suu,
                        const oxLinear::Vector& suv, const oxLinear::Vector& svv) {
  oxLinear::Vector n = oxLinear::cross(su, sv);
  const double area = n.length();
  const double e = oxLinear::dot(su, su), f = oxLinear::dot(su, sv), g = oxLinear::dot(sv, sv);
  const double metric = e * g - f * f;
  if (!(area > 1e-9 * (e + g)) || !(metric > 0)) return 0;
  n = n * (1.0 / area);
  const double l = oxLinear::dot(suu, n), m = oxLinear::dot(suv, n), nn = oxLinear::dot(svv, n);
  const double mean = (e * nn - 2 * f * m + g * l) / (2 * metric), gauss = (l * nn - m * m) / metric;
  return std::fabs(mean) + std::sqrt(std::max(0.0, mean * mean - gauss));
}

constexpr int kIntervals = 16;

double parameterAt(const oxModelDefn::parametric_domain& domain, int i) {
  return domain.getLow() + (domain.getHigh() - domain.getLow()) * i / kIntervals;
}

// The extent and the edge's curvature at 17 points spread evenly over its
// parameters; false where the edge cannot be evaluated.
bool measurePath(CC5GeomEdgeCurve& curve, CC5GeomSurface& support, const oxModelDefn::parametric_domain& domain,
                 EdgeShape& shape) {
  oxLinear::Point low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
  for (int i = 0; i <= kIntervals; ++i) {
    double P[3], D1[3], D2[3];
    if (curve.evalPointOn(support, parameterAt(domain, i), P, D1, D2) != 1) return false;
    low = {std::min(low.x, P[0]), std::min(low.y, P[1]), std::min(low.z, P[2])};
    high = {std::max(high.x, P[0]), std::max(high.y, P[1]), std::max(high.z, P[2])};
    const oxLinear::Vector d1(D1), d2(D2);
    const double speed = d1.length();
    if (speed > 0)
      shape.edgeCurvature = std::max(shape.edgeCurvature, oxLinear::cross(d1, d2).length() / (speed * speed * speed));
  }
  shape.extent = oxLinear::distance(low, high);
  return std::isfinite(shape.extent) && std::isfinite(shape.edgeCurvature);
}

// The support's curvature at the same points; false where the edge or its
// support cannot be evaluated there.
bool measureSupport(CC5GeomEdgeCurve& curve, CC5GeomSurface& support, const oxModelDefn::parametric_domain& domain,
                    EdgeShape& shape) {
  for (int i = 0; i <= kIntervals; ++i) {
    double uv[2], P[3], Su[3], Sv[3], Suu[3], Suv[3], Svv[3];
    if (curve.evalUVOn(support, parameterAt(domain, i), uv, nullptr, nullptr) != 1 ||
        support.evalPoint(uv[0], uv[1], P, Su, Sv, Suu, Suv, Svv) != 1)
      return false;
    shape.supportCurvature =
        std::max(shape.supportCurvature, largestCurvature(oxLinear::Vector(Su), oxLinear::Vector(Sv),
                                                          oxLinear::Vector(Suu), oxLinear::Vector(Suv),
                                                          oxLinear::Vector(Svv)));
  }
  return std::isfinite(shape.supportCurvature);
}

}  // namespace

bool C5K_Edge::fitKeepsShape(CC5GeomCurve* curve, double tolerance) {
  auto* edgeCurve = dynamic_cast<CC5GeomEdgeCurve*>(curve);
  if (!edgeCurve) return true;
  std::unique_ptr<CC5GeomSurface> support = edgeCurve->createSupportSurface();
  if (!support) return true;
  oxModelDefn::parametric_domain domain;
  C5K_EdgeEvaluator(curve).domain(domain);
  EdgeShape shape;
  if (!measurePath(*edgeCurve, *support, domain, shape)) return true;
  // Straight to the rounding of its points: its support does not matter.
  if (shape.edgeCurvature * shape.extent <= 1e-9) return true;
  if (!measureSupport(*edgeCurve, *support, domain, shape)) return true;
  const double smallest = 2 * tolerance;
  return shape.extent > smallest && shape.supportCurvature * smallest < 1;
}

}  // namespace oxTranslatorCATIA5
