/*
 * Evaluates a chain of curve segments as one curve and turns segments so that they join end to
 * end. Every evaluation goes through a segment's ends, which are already swapped for its sense, so
 * flipping the sense flag is enough to reverse travel.
 */
#include "host/model/composite_curves.h"

#include <cmath>

namespace oxModelDefn {

bool composite_curve_segment::getEnds(double& start, double& end) const {
  if (!curve_) return false;
  if (const bounded_curve* b = dynamic_cast<const bounded_curve*>(curve_.get())) {
    start = b->getStartParam();
    end = b->getEndParam();
  } else {
    parametric_domain d;
    curve_->getParametricDomain(d);
    if (!d.isBounded()) return false;
    start = d.getLow();
    end = d.getHigh();
  }
  // Swapping makes end smaller than start for a reversed segment on an increasing parent, and
  // callers rely on that sign.
  if (!same_sense_) std::swap(start, end);
  return true;
}

bool composite_curve_segment::evalStartPoint(oxLinear::Point& p) const {
  double start, end;
  return getEnds(start, end) && curve_->evalPoint(start, p);
}

bool composite_curve_segment::evalEndPoint(oxLinear::Point& p) const {
  double start, end;
  return getEnds(start, end) && curve_->evalPoint(end, p);
}

int32_t composite_curve::fixOrientationProblems() {
  int32_t turned = 0;
  if (segments_.size() < 2) return 0;
  oxLinear::Point s0, e0, s1, e1;
  if (segments_[0]->evalStartPoint(s0) && segments_[0]->evalEndPoint(e0) && segments_[1]->evalStartPoint(s1) &&
      segments_[1]->evalEndPoint(e1)) {
    // The first segment has no predecessor, so it is judged by which of its ends lies nearer to
    // either end of the second. A tie, as in a closed loop of two segments, leaves it alone.
    double endGap = std::fmin(oxLinear::distance(e0, s1), oxLinear::distance(e0, e1));
    double startGap = std::fmin(oxLinear::distance(s0, s1), oxLinear::distance(s0, e1));
    if (startGap < endGap) {
      segments_[0]->setSameSense(!segments_[0]->getSameSense());
      ++turned;
    }
  }
  for (size_t i = 1; i < segments_.size(); ++i) {
    oxLinear::Point previousEnd, start, end;
    // The previous end is read after any turn made in the last step, so corrections carry along
    // the chain. A segment that cannot be evaluated is skipped, as is the one after it.
    if (!segments_[i - 1]->evalEndPoint(previousEnd) || !segments_[i]->evalStartPoint(start) ||
        !segments_[i]->evalEndPoint(end)) {
      continue;
    }
    if (oxLinear::distance(previousEnd, end) < oxLinear::distance(previousEnd, start)) {
      segments_[i]->setSameSense(!segments_[i]->getSameSense());
      ++turned;
    }
  }
  return turned;
}

bool composite_curve::evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative) const {
  if (segments_.isEmpty() || !std::isfinite(t)) return false;
  double index = std::floor(t);
  // Clamping sends t equal to the segment count to the end of the last segment: with 3 segments, t
  // = 3 gives index 2 and local 1. Values outside the domain extrapolate the first or last
  // segment.
  if (index < 0.0) index = 0.0;
  if (index > static_cast<double>(segments_.size() - 1)) index = static_cast<double>(segments_.size() - 1);
  const auto& segment = segments_[static_cast<size_t>(index)];
  double start, end;
  if (!segment || !segment->getEnds(start, end)) return false;
  double local = t - index;
  if (!segment->getParentCurve()->evalPoint(start + local * (end - start), point, derivative)) return false;
  // Chain rule for the map from local to parent parameter. For ends 6 and 2, local 0.25 evaluates
  // the parent at 5, and the factor -4 also reverses the derivative.
  if (derivative) *derivative = *derivative * (end - start);
  return true;
}

int32_t composite_curve::getDimension() const {
  for (const auto& s : segments_)
    if (s && s->getParentCurve()) return s->getParentCurve()->getDimension();
  return 3;
}

}  // namespace oxModelDefn
