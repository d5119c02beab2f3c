/*
 * Writes the model's surfaces as STEP instances. Elementary and swept surfaces pass their values
 * straight through. Surfaces built on a basis first ask stepSurfaceMap which surface is really
 * written for that basis and how the model's parameters u, v map to the written s, t; distances,
 * trims and senses are then adjusted to that map. A curve-bounded surface goes further: where the
 * map turns the normal, it tries to write a basis with its parameters swapped and moves the
 * boundary curves onto it.
 */
#include "host/step/write_surfaces.h"

#include "host/model/placements.h"
#include "host/step/parameter_curve_transform.h"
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
    // Forms without a name above are written as unspecified instead of failing, as the form is
    // only a hint beside the poles and knots.
    default: return "UNSPECIFIED";
  }
}

// The surface s with its two parameters swapped, which turns its normal
// over: exact for a plane (its axes swapped) and a B-spline surface (its
// poles transposed); null for the other kinds.
ox::Reference<surface> swappedForm(const surface& s) {
  if (const auto* p = dynamic_cast<const plane*>(&s)) {
    frame f = p->getPosition() ? p->getPosition()->getFrame() : frame();
    // The new axis is -z and the new x is the old y, so the new y is -z cross y, which is the old
    // x. The two plane parameters change places and the normal turns over.
    return new plane(create_axis2_placement_3d(f.origin, -f.z, f.y));
  }
  const auto* b = dynamic_cast<const b_spline_surface*>(&s);
  // The counts must be consistent before the loops below index the poles and weights by them.
  if (!b || !b->isValid()) return nullptr;
  const int32_t nu = b->getU().count, nv = b->getV().count;
  ox::vector<ox::Reference<cartesian_point>> points;
  ox::vector<double> weights;
  for (int32_t j = 0; j < nv; ++j) {
    for (int32_t i = 0; i < nu; ++i) {
      // Poles are stored with v running fastest. Reading them with u fastest gives the transposed
      // net: for 2 by 3 poles the old indices come in the order 0, 3, 1, 4, 2, 5. Weights follow
      // the same order, or they would belong to other poles.
      points.append(b->getControlPoints()[static_cast<size_t>(i * nv + j)]);
      if (b->isRational()) weights.append(b->getWeights()[static_cast<size_t>(i * nv + j)]);
    }
  }
  // Whatever belongs to one direction changes place with its partner: the v data comes first, and
  // so does the v closure.
  return new b_spline_surface(b->getV(), b->getU(), points, weights, b->getSurfaceForm(), b->getVClosed(),
                              b->getUClosed(), b->getSelfIntersect(), b->getKnotSpec());
}

// map followed by the swap of the two parameters written.
SurfaceParameterMap swapped(SurfaceParameterMap map, const surface& written) {
  // Row 0 of the map gives s and row 1 gives t, so swapping the rows and offsets swaps the
  // results. From s = 2u + 1, t = v - 3 comes s = v - 3, t = 2u + 1.
  std::swap(map.m[0], map.m[1]);
  std::swap(map.c[0], map.c[1]);
  map.written = &written;
  return map;
}

// boundary with its parameter curves on the surface written for basis
// carried onto the swapped form of that surface.
ox::Reference<boundary_curve> boundaryOnSwapped(const boundary_curve& boundary, const surface& written,
                                                const ox::Reference<surface>& swappedSurface) {
  ox::vector<ox::Reference<composite_curve_segment>> segments;
  for (const auto& segment : boundary.getSegments()) {
    ox::Reference<curve> parent = segment ? segment->getParentCurve() : nullptr;
    if (const auto* p = dynamic_cast<const bounded_pcurve*>(parent.get())) {
      SurfaceParameterMap map = p->getBasisSurface() ? stepSurfaceMap(*p->getBasisSurface()) : SurfaceParameterMap();
      // Compares identity, not shape: only p-curves whose basis leads to this very surface are
      // moved. Those on other surfaces, and curves that are no p-curves, keep their parent.
      if (map.written == &written) {
        ox::Reference<bounded_curve> moved =
            transformParameterCurve(p->getParameterCurve(), swapped(map, *swappedSurface)).dynamicCast<bounded_curve>();
        // A bounded p-curve needs a bounded curve, and the cast gives null for any other result.
        if (!moved) throw StepWriteError("a boundary curve of a parameter plane that is not bounded");
        parent = new bounded_pcurve(swappedSurface, moved);
      }
    }
    // New segments are made so that the model's own stay unchanged; sense and transition are
    // copied. A null segment is passed on as null.
    segments.append(segment ? new composite_curve_segment(parent, segment->getSameSense(), segment->getTransition())
                            : segment);
  }
  const logical selfIntersect = boundary.getSelfIntersect();
  // The kind of boundary has to survive the copy. The derived class is tested by itself, since a
  // plain boundary_curve would lose the mark of the outer one.
  if (dynamic_cast<const outer_boundary_curve*>(&boundary)) return new outer_boundary_curve(segments, selfIntersect);
  return new boundary_curve(segments, selfIntersect);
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
  // The degenerate form takes one argument more, which tells the outer part of the self-crossing
  // torus from the inner.
  return w.add("DEGENERATE_TOROIDAL_SURFACE", args.boolean(e.getSelectOuter()));
}

int64_t writeSurfaceOfLinearExtrusion(StepWriter& w, const surface_of_linear_extrusion& e) {
  if (!e.getSweptCurve()) throw StepWriteError("a swept surface without curve");
  // Goes through refBoundedCurve rather than w.ref, so that a reparametrised curve is swept over
  // its domain and not along its whole basis.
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
  // The map is taken before the basis is written, as it names the surface to refer to. If it
  // reverses the normal, an offset of 2 is written as -2 and lands on the same side.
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
  // Both corners go through the whole map, offsets and transposition included. With s = v, t = u,
  // the corners (1, 5) and (3, 7) give s from 5 to 7 and t from 1 to 3.
  map.apply(e.getU1(), e.getV1(), s1, t1);
  map.apply(e.getU2(), e.getV2(), s2, t2);
  bool usense = e.getUSense(), vsense = e.getVSense();
  // The factors that drive s and t: on the diagonal normally, off it when the map transposes, and
  // then the senses change places as well.
  double su = map.m[0][0], sv = map.m[1][1];
  if (map.transposes()) {
    std::swap(usense, vsense);
    su = map.m[0][1];
    sv = map.m[1][0];
  }
  // A negative factor reverses the order of the trims, so the sense turns with it: with s = -u, u
  // from 1 to 3 in the positive sense becomes s from -1 to -3 in the negative.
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
  // A map that leads back to e itself has found no basis; going on would ask for the instance now
  // being written.
  if (map.written == &e) throw StepWriteError("a reparametrised surface without basis surface");
  // No instance of its own is made: the caller gets the id of the written basis. The change of
  // parameters is lost here, so whoever writes values in them has to apply stepSurfaceMap.
  return w.ref(*map.written);
}

int64_t writeBSplineSurface(StepWriter& w, const b_spline_surface& e) {
  if (!e.isValid()) throw StepWriteError("a B-spline surface with inconsistent counts");
  const auto& u = e.getU();
  const auto& v = e.getV();
  std::vector<int64_t> points = w.refs(e.getControlPoints());
  std::string rows = "(";
  // Cuts the flat list into one row for each u, with v running inside it: with 3 poles along v,
  // row 1 takes indices 3 to 5.
  for (int32_t i = 0; i < u.count; ++i) {
    std::vector<int64_t> row(points.begin() + static_cast<std::ptrdiff_t>(i) * v.count,
                             points.begin() + static_cast<std::ptrdiff_t>(i + 1) * v.count);
    rows += (i ? "," : "") + StepArgs().refs(row).str();
  }
  rows += ")";
  std::vector<double> uKnots, vKnots;
  std::vector<int64_t> uCounts, vCounts;
  // Knots 0, 0, 1 with multiplicities 2, 1, 3 become 0, 1 with 3, 3. Values and counts stay in
  // step, one count to each distinct knot.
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
  // Kept apart from the surface arguments because the rational form puts the two groups into
  // different parts. Both multiplicity lists come before both knot lists.
  StepArgs knotArgs;
  knotArgs.integers(uCounts)
      .integers(vCounts)
      .reals(uKnots)
      .reals(vKnots)
      .enumeration(knotTypeName(e.getKnotSpec()));
  // Without weights a simple instance is enough: the name and the two groups in a row.
  if (!e.isRational()) {
    return w.add("B_SPLINE_SURFACE_WITH_KNOTS", StepArgs().text(nameOf(e)).raw(surfaceArgs.str()).raw(knotArgs.str()));
  }
  std::string weights = "(";
  for (int32_t i = 0; i < u.count; ++i) {
    std::vector<double> row;
    // Weights use the same row layout as the poles, so each one stands where its pole does.
    for (int32_t j = 0; j < v.count; ++j) row.push_back(e.getWeights()[static_cast<size_t>(i * v.count + j)]);
    weights += (i ? "," : "") + StepArgs().reals(row).str();
  }
  weights += ")";
  // Weights need a complex instance, its parts in alphabetical order. The name moves into the
  // REPRESENTATION_ITEM part.
  return w.addComplex({"BOUNDED_SURFACE()", "B_SPLINE_SURFACE(" + surfaceArgs.str() + ")",
                       "B_SPLINE_SURFACE_WITH_KNOTS(" + knotArgs.str() + ")", "GEOMETRIC_REPRESENTATION_ITEM()",
                       "RATIONAL_B_SPLINE_SURFACE(" + weights + ")",
                       "REPRESENTATION_ITEM(" + StepArgs().text(nameOf(e)).str() + ")", "SURFACE()"});
}

// A basis whose parameters the file turns (a transposition or a reversed
// direction, which turns the normal) is written in its swapped form where
// one is exact, its boundaries carried along, so that the surface faces the
// way the model has it. Otherwise the basis is written as the file has it,
// without that turn: a bounded surface on its own has no material side.
int64_t writeCurveBoundedSurface(StepWriter& w, const curve_bounded_surface& e) {
  if (!e.getBasisSurface()) throw StepWriteError("a curve-bounded surface without basis surface");
  SurfaceParameterMap map = stepSurfaceMap(*e.getBasisSurface());
  // Swaps the surface that is written, not the model's basis, since the boundary maps lead to the
  // written one. Null means either that no turn is needed or that this kind has no exact swapped
  // form; both take the first branch.
  ox::Reference<surface> turned = map.reversesNormal() ? swappedForm(*map.written) : nullptr;
  std::vector<int64_t> boundaries;
  int64_t basis;
  if (!turned) {
    basis = w.ref(*map.written);
    boundaries = w.refs(e.getBoundaries());
  } else {
    // The swapped surface and the moved boundaries are made here and held by no model, so the
    // writer is given hold of each before its id is asked for; the local references end with this
    // function.
    w.keep(turned);
    basis = w.ref(turned);
    for (const auto& boundary : e.getBoundaries()) {
      if (!boundary) throw StepWriteError("a boundary of a curve-bounded surface is missing");
      ox::Reference<boundary_curve> moved = boundaryOnSwapped(*boundary, *map.written, turned);
      w.keep(moved);
      boundaries.push_back(w.ref(moved));
    }
  }
  return w.add("CURVE_BOUNDED_SURFACE",
               StepArgs().text(nameOf(e)).ref(basis).refs(boundaries).boolean(e.getImplicitOuter()));
}

}  // namespace cv5step
