/*
 * Turns stored placements, whose directions may be null, zero or not unit length, into usable axes
 * and frames. The getFrame methods first replace unusable directions by defaults through unitOr,
 * then build the remaining axes from the result. The create functions at the end only wrap raw
 * numbers into entities, so bad directions show their effect when a frame is asked for.
 */
#include "host/model/placements.h"

#include <cmath>

namespace oxModelDefn {

namespace {

oxLinear::Vector unitOr(const ox::Reference<direction>& d, const oxLinear::Vector& fallback) {
  if (!d) return fallback;
  oxLinear::Vector v = d->getVector();
  // getVector leaves a zero direction at zero length, so this test catches it as well.
  return v.length() > 0.0 ? v : fallback;
}

// A unit vector across z, used when the reference direction gives none.
oxLinear::Vector anyAcross(const oxLinear::Vector& z) {
  // z must be unit length. Below 0.9 the x seed keeps a part across z of at least sqrt(1 - 0.81),
  // about 0.44, so normalizing is well conditioned; otherwise z is near x and the y seed serves.
  oxLinear::Vector seed = std::fabs(z.x) < 0.9 ? oxLinear::Vector(1.0, 0.0, 0.0) : oxLinear::Vector(0.0, 1.0, 0.0);
  oxLinear::Vector x = seed - z * oxLinear::dot(seed, z);
  x.normalize();
  return x;
}

}  // namespace

oxLinear::Vector axis1_placement::getAxisVector() const { return unitOr(axis_, {0.0, 0.0, 1.0}); }

frame axis2_placement_2d::getFrame() const {
  frame f;
  f.origin = getOrigin();
  oxLinear::Vector x = unitOr(ref_direction_, {1.0, 0.0, 0.0});
  f.x = {x.x, x.y, 0.0};
  f.x.normalize();
  // A quarter turn counterclockwise: x = (0.6, 0.8) gives y = (-0.8, 0.6).
  f.y = {-f.x.y, f.x.x, 0.0};
  return f;
}

// The x axis is the reference direction projected into the plane across the
// axis, as ISO 10303-42 derives it.
frame axis2_placement_3d::getFrame() const {
  frame f;
  f.origin = getOrigin();
  f.z = unitOr(axis_, {0.0, 0.0, 1.0});
  oxLinear::Vector ref = unitOr(ref_direction_, {1.0, 0.0, 0.0});
  oxLinear::Vector x = ref - f.z * oxLinear::dot(ref, f.z);
  // With axis (1, 0, 0) and no reference direction, the projection is zero; anyAcross then gives x
  // = (0, 1, 0), and y becomes (0, 0, 1).
  f.x = x.length() > 1e-12 ? (x.normalize(), x) : anyAcross(f.z);
  // z cross x, in this order, makes the frame right-handed, and unit length follows from the
  // perpendicular unit factors.
  f.y = oxLinear::cross(f.z, f.x);
  return f;
}

ox::Reference<axis2_placement_3d> create_axis2_placement_3d(const double location[3], const double axis[3],
                                                            const double refDirection[3]) {
  return new axis2_placement_3d(new cartesian_point(location), new direction(axis), new direction(refDirection));
}

ox::Reference<axis2_placement_3d> create_axis2_placement_3d(const oxLinear::Point& location,
                                                            const oxLinear::Vector& axis,
                                                            const oxLinear::Vector& refDirection) {
  return new axis2_placement_3d(new cartesian_point(location), new direction(axis), new direction(refDirection));
}

ox::Reference<axis2_placement_3d> create_axis2_placement_3d_at_origin() {
  return new axis2_placement_3d(new cartesian_point(0.0, 0.0, 0.0), new direction(0.0, 0.0, 1.0),
                                new direction(1.0, 0.0, 0.0));
}

ox::Reference<axis2_placement_2d> create_axis2_placement_2d(const double location[2], const double* refDirection) {
  ox::Reference<direction> ref;
  if (refDirection) ref = new direction(refDirection[0], refDirection[1]);
  return new axis2_placement_2d(new cartesian_point(location[0], location[1]), ref);
}

}  // namespace oxModelDefn
