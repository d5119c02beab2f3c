// Placement of a component representation in its product's representation.

#include <cmath>

#include "host/base/ox_linear.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

// Absolute, and shared by axis terms, axis lengths and the translation: an offset of up to 1e-9 in
// a coordinate counts as none.
constexpr double kIdentityTolerance = 1e-9;

// Stored axes are unit only to about 1e-13: a length that close to 1 is 1,
// so that a rotation is not written as a scaled transformation.
double axisScale(const oxLinear::Vector& axis) {
  // The result has to be exactly 1.0 for a near-unit axis, since processTransformation compares
  // the scales with 1.0 without a tolerance.
  const double length = axis.length();
  return std::fabs(length - 1.0) <= kIdentityTolerance ? 1.0 : length;
}

// The x axis is in m[0..2], y in m[3..5], z in m[6..8] and the translation in m[9..11], so 0, 4
// and 8 are the diagonal and the other entries must be near zero.
bool isIdentity(const double m[12]) {
  for (int i : {1, 2, 3, 5, 6, 7, 9, 10, 11})
    if (std::fabs(m[i]) > kIdentityTolerance) return false;
  for (int i : {0, 4, 8})
    if (std::fabs(m[i] - 1.0) > kIdentityTolerance) return false;
  return true;
}

}  // namespace

ox::Reference<oxModelDefn::axis2_placement_3d> createPlacementFromFrame(const double origin[3], const double u[3],
                                                                        const double v[3]) {
  const oxLinear::Vector x(u[0], u[1], u[2]);
  // Used only for the normal, so v need not be perpendicular to u: u = (1,0,0) with v = (1,1,0)
  // gives (0,0,1). Parallel vectors give a zero normal.
  const oxLinear::Vector y(v[0], v[1], v[2]);
  return oxModelDefn::create_axis2_placement_3d(oxLinear::Point(origin[0], origin[1], origin[2]),
                                                oxLinear::cross(x, y), x);
}

ox::Reference<oxModelDefn::axis2_placement_3d> catia5Import::createDefaultPlacement() {
  return oxModelDefn::create_axis2_placement_3d_at_origin();
}

ox::Reference<oxModelDefn::axis2_placement_3d> catia5Import::createPlacement(const double m[12], double scale[3]) {
  // scale is left untouched on this path, so the caller must set it to ones beforehand.
  if (isIdentity(m)) return createDefaultPlacement();
  oxLinear::Vector x(m[0], m[1], m[2]);
  oxLinear::Vector y(m[3], m[4], m[5]);
  oxLinear::Vector z(m[6], m[7], m[8]);
  scale[0] = axisScale(x);
  scale[1] = axisScale(y);
  scale[2] = axisScale(z);
  if (oxLinear::dot(oxLinear::cross(x, y), z) < 0.0) {
    for (int i = 0; i < 3; ++i) scale[i] = -scale[i];
  }
  return oxModelDefn::create_axis2_placement_3d(oxLinear::Point(m[9], m[10], m[11]), z, x);
}

ox::Reference<oxModelDefn::mapped_item> catia5Import::processTransformation(
    const ox::Reference<oxModelDefn::shape_representation>& parent,
    const ox::Reference<oxModelDefn::shape_representation>& component, const double placement[12]) {
  ox::Reference<oxModelDefn::geometric_shape_representation> parentG =
      parent.dynamicCast<oxModelDefn::geometric_shape_representation>();
  ox::Reference<oxModelDefn::geometric_shape_representation> componentG =
      component.dynamicCast<oxModelDefn::geometric_shape_representation>();
  // Both casts are checked before anything is added, so a null result leaves parent and component
  // unchanged.
  if (!parentG || !componentG) return nullptr;
  double scale[3] = {1.0, 1.0, 1.0};
  ox::Reference<oxModelDefn::axis2_placement_3d> target = createPlacement(placement, scale);
  ox::Reference<oxModelDefn::axis2_placement_3d> origin = createDefaultPlacement();
  // Each placement is listed in the representation whose coordinates it uses; placing a component
  // again therefore adds another origin to it.
  parentG->addItem(target);
  componentG->addItem(origin);
  ox::Reference<oxModelDefn::mapped_item> item =
      new oxModelDefn::mapped_item(new oxModelDefn::representation_map(origin, component), target);
  // A mirror of unit axes has scales of -1: it is no rigid placement either.
  if (scale[0] != 1.0 || scale[1] != 1.0 || scale[2] != 1.0) item->setScale(scale[0], scale[1], scale[2]);
  parentG->addItem(item);
  return item;
}

}  // namespace oxTranslatorCATIA5
