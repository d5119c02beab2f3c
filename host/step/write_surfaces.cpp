#include "host/step/write_surfaces.h"

#include "host/step/parameter_maps.h"
#include "host/step/step_enumerations.h"
#include "host/step/write_curves.h"
#include "host/step/write_points.h"

namespace cv5step {

namespace {

using namespace oxModelDefn;

const char* surfaceFormName(b_spline_surface_form form) {
  switch (form) {
    case b_spline_surface_form::plane_surf: return "PLANE_SURF";
    case b_spline_surface_form::cylindrical_surf: return "CYLINDRICAL_SURF";
    case b_spline_surface_form::conical_surf: return "CONICAL_SURF";
    case b_spline_surface_form::spherical_surf: return "SPHERICAL_SURF";
    case b_spline_surface_form::toroidal_surf: return "TOROIDAL_SURF";
    case b_spline_surface_form::surf_of_revolution: return "SURF_OF_REVOLUTION";
    case b_spline_surface_form::ruled_surf: return "RULED_SURF";
    case b_spline_surface_form::generalised_cone: return "GENERALISED_CONE";
    case b_spline_surface_form::quadric_surf: return "QUADRIC_SURF";
    case b_spline_surface_form::surf_of_linear_extrusion: return "SURF_OF_LINEAR_EXTRUSION";
    default: return "UNSPECIFIED";
  }
}

// The written form of basis, which must face the way basis does.
int64_t refSameFacing(StepWriter& w, const ox::Reference<surface>& basis, const char* what) {
  if (!basis) throw StepWriteError(std::string(what) + " without basis surface");
  SurfaceParameterMap map = stepSurfaceMap(*basis);
  if (map.reversesNormal()) {
    throw StepWriteError(std::string(what) + " over a surface whose parameters are transposed");
  }
  return w.ref(*map.written);
}

}  // namespace

int64_t writePlane(StepWriter& w, const plane& e) {
  return w.add("PLANE", StepArgs().text(nameOf(e)).ref(w.ref(e.getPosition())));
}

int64_t writeCylindricalSurface(StepWriter& w, const cylindrical_surface& e) {
  int64_t position = w.ref(e.getPosition());
  return w.add("CYLINDRICAL_SURFACE", StepArgs().text(nameOf(e)).ref(position).real(e.getRadius()));
}

int64_t writeConicalSurface(StepWriter& w, const conical_surface& e) {
  int64_t position = w.ref(e.getPosition());
  return w.add("CONICAL_SURFACE",
               StepArgs().text(nameOf(e)).ref(position).real(e.getRadius()).real(e.getSemiAngle()));
}

int64_t writeSphericalSurface(StepWriter& w, const spherical_surface& e) {
  int64_t position = w.ref(e.getPosition());
  return w.add("SPHERICAL_SURFACE", StepArgs().text(nameOf(e)).ref(position).real(e.getRadius()));
}

int64_t writeToroidalSurface(StepWriter& w, const toroidal_surface& e) {
  int64_t position = w.ref(e.getPosition());
  StepArgs args;
  args.text(nameOf(e)).ref(position).real(e.getMajorRadius()).real(e.getMinorRadius());
  if (!e.isDegenerate()) return w.add("TOROIDAL_SURFACE", args);
  return w.add("DEGENERATE_TOROIDAL_SURFACE", args.boolean(e.getSelectOuter()));
}

int64_t writeSurfaceOfLinearExtrusion(StepWriter& w, const surface_of_linear_extrusion& e) {
  if (!e.getSweptCurve()) throw StepWriteError("a swept surface without curve");
  int64_t swept = refBoundedCurve(w, *e.getSweptCurve());
  int64_t axis = w.ref(e.getExtrusionAxis());
  return w.add("SURFACE_OF_LINEAR_EXTRUSION", StepArgs().text(nameOf(e)).ref(swept).ref(axis));
}

int64_t writeSurfaceOfRevolution(StepWriter& w, const surface_of_revolution& e) {
  if (!e.getSweptCurve()) throw StepWriteError("a swept surface without curve");
  int64_t swept = refBoundedCurve(w, *e.getSweptCurve());
  int64_t axis = w.ref(e.getAxisPosition());
  return w.add("SURFACE_OF_REVOLUTION", StepArgs().text(nameOf(e)).ref(swept).ref(axis));
}

// The offset follows the neutral basis's normal; when the basis is written
// facing the other way the distance changes sign.
int64_t writeOffsetSurface(StepWriter& w, const offset_surface& e) {
  if (!e.getBasisSurface()) throw StepWriteError("an offset surface without basis surface");
  SurfaceParameterMap map = stepSurfaceMap(*e.getBasisSurface());
  int64_t basis = w.ref(*map.written);
  double distance = map.reversesNormal() ? -e.getDistance() : e.getDistance();
  return w.add("OFFSET_SURFACE", StepArgs()
                                     .text(nameOf(e))
                                     .ref(basis)
                                     .real(distance)
                                     .raw(logicalName(e.getSelfIntersect())));
}

int64_t writeRectangularTrimmedSurface(StepWriter& w, const rectangular_trimmed_surface& e) {
  if (!e.getBasisSurface()) throw StepWriteError("a trimmed surface without basis surface");
  SurfaceParameterMap map = stepSurfaceMap(*e.getBasisSurface());
  int64_t basis = w.ref(*map.written);
  double s1, t1, s2, t2;
  map.apply(e.getU1(), e.getV1(), s1, t1);
  map.apply(e.getU2(), e.getV2(), s2, t2);
  bool usense = e.getUSense(), vsense = e.getVSense();
  double su = map.m[0][0], sv = map.m[1][1];
  if (map.transposes()) {
    std::swap(usense, vsense);
    su = map.m[0][1];
    sv = map.m[1][0];
  }
  if (su < 0.0) usense = !usense;
  if (sv < 0.0) vsense = !vsense;
  return w.add("RECTANGULAR_TRIMMED_SURFACE", StepArgs()
                                                  .text(nameOf(e))
                                                  .ref(basis)
                                                  .real(s1)
                                                  .real(s2)
                                                  .real(t1)
                                                  .real(t2)
                                                  .boolean(usense)
                                                  .boolean(vsense));
}

int64_t writeReparametrisedSurface(StepWriter& w, const reparametrised_surface& e) {
  SurfaceParameterMap map = stepSurfaceMap(e);
  if (map.written == &e) throw StepWriteError("a reparametrised surface without basis surface");
  return w.ref(*map.written);
}

int64_t writeBSplineSurface(StepWriter& w, const b_spline_surface& e) {
  if (!e.isValid()) throw StepWriteError("a B-spline surface with inconsistent counts");
  const auto& u = e.getU();
  const auto& v = e.getV();
  std::vector<int64_t> points = w.refs(e.getControlPoints());
  std::string rows = "(";
  for (int32_t i = 0; i < u.count; ++i) {
    std::vector<int64_t> row(points.begin() + static_cast<std::ptrdiff_t>(i) * v.count,
                             points.begin() + static_cast<std::ptrdiff_t>(i + 1) * v.count);
    rows += (i ? "," : "") + StepArgs().refs(row).str();
  }
  rows += ")";
  std::vector<double> uKnots, vKnots;
  std::vector<int64_t> uCounts, vCounts;
  mergeKnots(u.knots, u.multiplicities, uKnots, uCounts);
  mergeKnots(v.knots, v.multiplicities, vKnots, vCounts);
  StepArgs surfaceArgs;
  surfaceArgs.integer(u.degree)
      .integer(v.degree)
      .raw(rows)
      .enumeration(surfaceFormName(e.getSurfaceForm()))
      .raw(logicalName(e.getUClosed()))
      .raw(logicalName(e.getVClosed()))
      .raw(logicalName(e.getSelfIntersect()));
  StepArgs knotArgs;
  knotArgs.integers(uCounts)
      .integers(vCounts)
      .reals(uKnots)
      .reals(vKnots)
      .enumeration(knotTypeName(e.getKnotSpec()));
  if (!e.isRational()) {
    return w.add("B_SPLINE_SURFACE_WITH_KNOTS", StepArgs().text(nameOf(e)).raw(surfaceArgs.str()).raw(knotArgs.str()));
  }
  std::string weights = "(";
  for (int32_t i = 0; i < u.count; ++i) {
    std::vector<double> row;
    for (int32_t j = 0; j < v.count; ++j) row.push_back(e.getWeights()[static_cast<size_t>(i * v.count + j)]);
    weights += (i ? "," : "") + StepArgs().reals(row).str();
  }
  weights += ")";
  return w.addComplex({"BOUNDED_SURFACE()", "B_SPLINE_SURFACE(" + surfaceArgs.str() + ")",
                       "B_SPLINE_SURFACE_WITH_KNOTS(" + knotArgs.str() + ")", "GEOMETRIC_REPRESENTATION_ITEM()",
                       "RATIONAL_B_SPLINE_SURFACE(" + weights + ")",
                       "REPRESENTATION_ITEM(" + StepArgs().text(nameOf(e)).str() + ")", "SURFACE()"});
}

int64_t writeCurveBoundedSurface(StepWriter& w, const curve_bounded_surface& e) {
  int64_t basis = refSameFacing(w, e.getBasisSurface(), "a curve-bounded surface");
  std::vector<int64_t> boundaries = w.refs(e.getBoundaries());
  return w.add("CURVE_BOUNDED_SURFACE",
               StepArgs().text(nameOf(e)).ref(basis).refs(boundaries).boolean(e.getImplicitOuter()));
}

}  // namespace cv5step
