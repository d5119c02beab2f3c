/*
 * Creates vertices, finds the curve parameters at an edge's vertices, and swaps the ends of an
 * oriented edge that runs against its element.
 */
#include "host/model/topology.h"

#include <cmath>

namespace oxModelDefn {

ox::Reference<vertex> createVertex(const oxLinear::Point& p) { return new vertex_point(new cartesian_point(p)); }

ox::Reference<vertex> createVertex(const double xyz[3]) { return createVertex(oxLinear::Point(xyz)); }

double edge_curve::vertexParameter(const ox::Reference<vertex>& v, bool atStart) const {
  if (!geometry_ || !v) return 0.0;
  const oxLinear::Point p = v->getPoint();
  if (const bounded_curve* b = dynamic_cast<const bounded_curve*>(geometry_.get())) {
    // With same sense false the edge starts at the curve's end, so the start vertex takes
    // getEndParam. Choosing by role also keeps the two ends apart on a closed curve, where both
    // vertices share one point and a projection could not.
    double t = (atStart == same_sense_) ? b->getStartParam() : b->getEndParam();
    oxLinear::Point q;
    // The tolerance grows with the distance from the origin: about 1e-7 near it, about 1e-4 at
    // 1000 units.
    if (b->evalPoint(t, q) && oxLinear::distance(p, q) <= 1e-7 * (1.0 + oxLinear::distance(q, oxLinear::Point()))) {
      return t;
    }
  }
  double t = 0.0;
  projectPointOnCurve(*geometry_, p, t);
  return t;
}

double edge_curve::evalParam1() const { return vertexParameter(start_, true); }

double edge_curve::evalParam2() const { return vertexParameter(end_, false); }

void edge_curve::getParametricDomain(parametric_domain& domain) const {
  double a = evalParam1(), b = evalParam2();
  domain.set(std::fmin(a, b), std::fmax(a, b), false);
}

ox::Reference<vertex> oriented_edge::getStartVertex() const {
  if (!element_) return nullptr;
  return orientation_ ? element_->getStartVertex() : element_->getEndVertex();
}

ox::Reference<vertex> oriented_edge::getEndVertex() const {
  if (!element_) return nullptr;
  return orientation_ ? element_->getEndVertex() : element_->getStartVertex();
}

}  // namespace oxModelDefn
