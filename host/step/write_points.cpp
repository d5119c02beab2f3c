/*
 * Turns the model's points, directions, vectors and placements into STEP instances and returns
 * their ids. The write functions take a model entity and carry its name; the add functions take
 * bare numbers and leave the name empty. Points and directions of both sorts get their numbers
 * from one helper, so the choice between two and three of them is made in one place.
 */
#include "host/step/write_points.h"

#include "host/step/step_text.h"

namespace cv5step {

namespace {

// Any dimension other than 2 gives three numbers: (1, 2, 0) becomes 1, 2 in a parameter plane and
// 1, 2, 0 in space.
std::vector<double> coordinates(const oxLinear::Point& p, int32_t dimension) {
  if (dimension == 2) return {p.x, p.y};
  return {p.x, p.y, p.z};
}

}  // namespace

std::string nameOf(const oxModelDefn::representation_item& e) { return textOf(e.getName()); }

int64_t addCartesianPoint(StepWriter& w, const oxLinear::Point& p, int32_t dimension) {
  return w.add("CARTESIAN_POINT", StepArgs().text("").reals(coordinates(p, dimension)));
}

int64_t addDirection(StepWriter& w, const oxLinear::Vector& v, int32_t dimension) {
  return w.add("DIRECTION", StepArgs().text("").reals(coordinates({v.x, v.y, v.z}, dimension)));
}

int64_t writeCartesianPoint(StepWriter& w, const oxModelDefn::cartesian_point& e) {
  return w.add("CARTESIAN_POINT", StepArgs().text(nameOf(e)).reals(coordinates(e.getPoint(), e.getDimension())));
}

int64_t writeDirection(StepWriter& w, const oxModelDefn::direction& e) {
  const oxLinear::Vector& r = e.getRatios();
  // Tested before the add, so a failure leaves no DIRECTION behind. The ratios are not normalised:
  // (0, 0, 2) is written as it stands.
  if (r.length() == 0.0) throw StepWriteError("a direction has no length");
  return w.add("DIRECTION", StepArgs().text(nameOf(e)).reals(coordinates({r.x, r.y, r.z}, e.getDimension())));
}

int64_t writeVector(StepWriter& w, const oxModelDefn::vector& e) {
  int64_t orientation = w.ref(e.getOrientation());
  return w.add("VECTOR", StepArgs().text(nameOf(e)).ref(orientation).real(e.getMagnitude()));
}

int64_t writeAxis1Placement(StepWriter& w, const oxModelDefn::axis1_placement& e) {
  int64_t location = w.ref(e.getLocation());
  StepArgs args;
  args.text(nameOf(e)).ref(location);
  if (e.getAxis()) args.ref(w.ref(e.getAxis()));
  else args.unset();
  return w.add("AXIS1_PLACEMENT", args);
}

int64_t writeAxis2Placement2d(StepWriter& w, const oxModelDefn::axis2_placement_2d& e) {
  int64_t location = w.ref(e.getLocation());
  StepArgs args;
  args.text(nameOf(e)).ref(location);
  if (e.getRefDirection()) args.ref(w.ref(e.getRefDirection()));
  else args.unset();
  return w.add("AXIS2_PLACEMENT_2D", args);
}

int64_t writeAxis2Placement3d(StepWriter& w, const oxModelDefn::axis2_placement_3d& e) {
  int64_t location = w.ref(e.getLocation());
  StepArgs args;
  args.text(nameOf(e)).ref(location);
  // Arguments go by position, so a missing axis must still hold its place as unset, or the
  // reference direction would be read as the axis.
  if (e.getAxis()) args.ref(w.ref(e.getAxis()));
  else args.unset();
  if (e.getRefDirection()) args.ref(w.ref(e.getRefDirection()));
  else args.unset();
  return w.add("AXIS2_PLACEMENT_3D", args);
}

}  // namespace cv5step
