#pragma once
// Curves joined from segments: a composite curve runs through its segments
// in order, segment i over the parameter interval [i, i + 1]. Boundary
// curves are the composite curves that bound a curve-bounded surface.

#include <cstdint>

#include "host/base/ox_containers.h"
#include "host/model/curve.h"
#include "host/model/geometry_enums.h"

namespace oxModelDefn {

// One segment: a bounded curve used with or against its direction; the
// transition code (1-based, see geometry_enums.h) tells how it meets the next.
class composite_curve_segment : public entity {
 public:
  composite_curve_segment(const ox::Reference<curve>& parentCurve, bool sameSense, int32_t transition)
      : curve_(parentCurve), same_sense_(sameSense), transition_(transition) {}

  const ox::Reference<curve>& getParentCurve() const { return curve_; }
  bool getSameSense() const { return same_sense_; }
  void setSameSense(bool sameSense) { same_sense_ = sameSense; }
  int32_t getTransition() const { return transition_; }

  // The parameters of the parent curve where the segment starts and ends,
  // with its sense; false when the parent is missing or unbounded.
  bool getEnds(double& start, double& end) const;
  bool evalStartPoint(oxLinear::Point& p) const;
  bool evalEndPoint(oxLinear::Point& p) const;

 private:
  ox::Reference<curve> curve_;
  bool same_sense_;
  int32_t transition_;
};

class composite_curve : public bounded_curve {
 public:
  // selfIntersect as the creators take it (selfIntersectionOf).
  composite_curve(const ox::vector<ox::Reference<composite_curve_segment>>& segments, int32_t selfIntersect)
      : segments_(segments), self_intersect_(selfIntersectionOf(selfIntersect)) {}
  composite_curve(const ox::vector<ox::Reference<composite_curve_segment>>& segments, logical selfIntersect)
      : segments_(segments), self_intersect_(selfIntersect) {}

  size_t getNumSegments() const { return segments_.size(); }
  const ox::Reference<composite_curve_segment>& getSegment(size_t i) const { return segments_[i]; }
  const ox::vector<ox::Reference<composite_curve_segment>>& getSegments() const { return segments_; }
  logical getSelfIntersect() const { return self_intersect_; }

  // Turns segments so that each starts where the one before it ends: the
  // first segment when its start, not its end, meets the second, every later
  // one when its end lies nearer to the end of the one before. Returns the
  // number of segments turned.
  int32_t fixOrientationProblems();

  bool evalPoint(double t, oxLinear::Point& point, oxLinear::Vector* derivative = nullptr) const override;
  void getParametricDomain(parametric_domain& domain) const override {
    domain.set(0.0, static_cast<double>(segments_.size()), false);
  }
  int32_t getDimension() const override;

 private:
  ox::vector<ox::Reference<composite_curve_segment>> segments_;
  logical self_intersect_;
};

class boundary_curve : public composite_curve {
 public:
  using composite_curve::composite_curve;
};

class outer_boundary_curve : public boundary_curve {
 public:
  using boundary_curve::boundary_curve;
};

}  // namespace oxModelDefn
