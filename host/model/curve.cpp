/*
 * Derives the default ends of a bounded curve from its domain and searches a curve for the
 * parameter nearest to a point. The search relies only on evalPoint and getParametricDomain, and
 * writes t only when it returns true.
 */
#include "host/model/curve.h"

#include <cmath>

namespace oxModelDefn {

// By default a curve runs from low to high; one that runs the other way has to override both end
// methods.
double bounded_curve::getStartParam() const {
  parametric_domain d;
  getParametricDomain(d);
  return d.getLow();
}

double bounded_curve::getEndParam() const {
  parametric_domain d;
  getParametricDomain(d);
  return d.getHigh();
}

// A coarse scan finds the nearest sample; Newton steps on the squared
// distance then refine it inside the domain.
bool projectPointOnCurve(const curve& c, const oxLinear::Point& p, double& t) {
  parametric_domain d;
  c.getParametricDomain(d);
  if (!d.isBounded()) return false;
  const int kSamples = 64;
  double best = d.getLow(), bestDistance = HUGE_VAL;
  for (int i = 0; i <= kSamples; ++i) {
    double s = d.getLow() + (d.getHigh() - d.getLow()) * i / kSamples;
    oxLinear::Point q;
    // Samples that cannot be evaluated are skipped; the search fails only if none gives a usable
    // distance.
    if (!c.evalPoint(s, q)) continue;
    double distance = oxLinear::distance(p, q);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = s;
    }
  }
  if (bestDistance == HUGE_VAL) return false;
  double step = (d.getHigh() - d.getLow()) / kSamples;
  for (int iteration = 0; iteration < 50; ++iteration) {
    oxLinear::Point q, q2;
    oxLinear::Vector dq;
    if (!c.evalPoint(best, q, &dq)) break;
    // Second derivative by a central difference of the first.
    double h = 1e-6 * (std::fabs(step) + 1e-9);
    oxLinear::Vector da, db;
    // At a domain end one of these parameters lies just outside it; if the curve refuses it, the
    // best value so far is kept.
    if (!c.evalPoint(best + h, q2, &da) || !c.evalPoint(best - h, q2, &db)) break;
    oxLinear::Vector ddq = (da - db) * (1.0 / (2.0 * h));
    oxLinear::Vector r = q - p;
    double f = oxLinear::dot(r, dq);
    double df = oxLinear::dot(dq, dq) + oxLinear::dot(r, ddq);
    // Without positive curvature of the squared distance, a Newton step could head for a maximum.
    if (df <= 0.0) break;
    double next = best - f / df;
    if (next < d.getLow()) next = d.getLow();
    if (next > d.getHigh()) next = d.getHigh();
    bool done = std::fabs(next - best) < 1e-14 * (1.0 + std::fabs(best));
    best = next;
    if (done) break;
  }
  t = best;
  return true;
}

}  // namespace oxModelDefn
