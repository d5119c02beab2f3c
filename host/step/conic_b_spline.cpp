#include "host/step/conic_b_spline.h"

#include <cmath>

#include "host/base/ox_linear.h"

namespace cv5step {

namespace {

using namespace oxModelDefn;

constexpr double kRadiansPerDegree = oxLinear::pi / 180.0;
constexpr double kMostArcs = 4096.0;

// The conic in its own frame: the unit circle (cos, sin) or the unit
// hyperbola (cosh, sinh) scaled along the axes; the parameter in radians or
// the hyperbola's own.
struct UnitConic {
  bool hyperbolic;
  double xScale, yScale;
  double perParameter;  // radians (or hyperbola parameter) per parameter of the conic
  double longestArc;    // in the conic's parameter

  // The point of the scaled unit conic at angle a, divided by the arc's
  // shoulder factor k (the pole between two arc ends).
  void at(double a, double k, double& x, double& y) const {
    x = xScale * (hyperbolic ? std::cosh(a) : std::cos(a)) / k;
    y = yScale * (hyperbolic ? std::sinh(a) : std::sin(a)) / k;
  }
  double shoulder(double half) const { return hyperbolic ? std::cosh(half) : std::cos(half); }
};

bool unitConicOf(const conic& c, UnitConic& unit) {
  if (const auto* k = dynamic_cast<const circle*>(&c)) {
    unit = {false, k->getRadius(), k->getRadius(), kRadiansPerDegree, 90.0};
  } else if (const auto* e = dynamic_cast<const ellipse*>(&c)) {
    unit = {false, e->getSemiAxis1(), e->getSemiAxis2(), kRadiansPerDegree, 90.0};
  } else if (const auto* h = dynamic_cast<const hyperbola*>(&c)) {
    unit = {true, h->getSemiAxis(), h->getSemiImagAxis(), 1.0, 1.0};
  } else {
    return false;
  }
  return true;
}

}  // namespace

ox::Reference<b_spline_curve> conicPieceAsBSpline(const conic& c, double low, double high,
                                                  const SurfaceParameterMap& map) {
  if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) return nullptr;
  frame f = c.getPosition() ? c.getPosition()->getFrame() : frame();
  ox::vector<ox::Reference<cartesian_point>> poles;
  auto addPole = [&](double x, double y) {
    oxLinear::Point p = f.at(x, y);
    double s, t;
    map.apply(p.x, p.y, s, t);
    poles.append(new cartesian_point(s, t));
  };

  if (const auto* p = dynamic_cast<const parabola*>(&c)) {
    // P(t) = (f t^2, 2 f t): the tangents at low and high meet at
    // (f low high, f (low + high)); the Bezier keeps the parameter.
    double focal = p->getFocalDistance();
    addPole(focal * low * low, 2.0 * focal * low);
    addPole(focal * low * high, focal * (low + high));
    addPole(focal * high * high, 2.0 * focal * high);
    return create_b_spline_curve_with_knots(poles, {3, 3}, {low, high}, 2, false, 0);
  }

  UnitConic unit;
  if (!unitConicOf(c, unit)) return nullptr;
  double count = std::ceil((high - low) / unit.longestArc - 1e-12);
  // A piece that runs round a great many times is no piece of a boundary.
  if (count > kMostArcs) return nullptr;
  int arcs = count < 1.0 ? 1 : static_cast<int>(count);
  double step = (high - low) / arcs;
  double half = 0.5 * step * unit.perParameter;
  double shoulder = unit.shoulder(half);
  ox::vector<double> weights, knots;
  ox::vector<int32_t> multiplicities;
  double x, y;
  unit.at(low * unit.perParameter, 1.0, x, y);
  addPole(x, y);
  weights.append(1.0);
  knots.append(low);
  multiplicities.append(3);
  for (int i = 0; i < arcs; ++i) {
    double start = low + step * i;
    double end = i + 1 == arcs ? high : low + step * (i + 1);
    // The pole between the arc's ends lies where their tangents meet: the
    // middle point pushed out by 1 / shoulder; its weight is the shoulder.
    unit.at((start + 0.5 * step) * unit.perParameter, shoulder, x, y);
    addPole(x, y);
    weights.append(shoulder);
    unit.at(end * unit.perParameter, 1.0, x, y);
    addPole(x, y);
    weights.append(1.0);
    knots.append(end);
    multiplicities.append(i + 1 == arcs ? 3 : 2);
  }
  bool closed = !unit.hyperbolic && std::fabs(high - low - 360.0) <= 1e-9;
  return create_b_spline_curve_with_knots(poles, weights, multiplicities, knots, 2, closed, 0);
}

}  // namespace cv5step
