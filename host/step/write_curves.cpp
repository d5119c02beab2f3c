/*
 * Writes the model's curves as STEP instances, in space and in the parameter planes of surfaces.
 * The curve or surface that is written may differ in parameters from the neutral one, so trims and
 * parameter curves go through stepCurveMap and stepSurfaceMap first. Much of the rest is about
 * direction: a p-curve can be written as its whole basis or as a trimmed piece, and segments and
 * space curves must agree with the form chosen. Curves made on the way are handed to keep, because
 * the writer identifies entities by address.
 */
#include "host/step/write_curves.h"

#include "host/step/clamped_b_spline.h"
#include "host/step/parameter_curve_transform.h"
#include "host/step/pcurve_space_curve.h"
#include "host/step/parameter_maps.h"
#include "host/step/step_enumerations.h"
#include "host/step/write_points.h"

namespace cv5step {

namespace {

using namespace oxModelDefn;

// Forms without a case here are written as UNSPECIFIED, so an unfamiliar form never stops the
// curve.
const char* curveFormName(b_spline_curve_form form) {
  switch (form) {
    case b_spline_curve_form::polyline_form: return "POLYLINE_FORM";
    case b_spline_curve_form::circular_arc: return "CIRCULAR_ARC";
    case b_spline_curve_form::elliptic_arc: return "ELLIPTIC_ARC";
    case b_spline_curve_form::parabolic_arc: return "PARABOLIC_ARC";
    case b_spline_curve_form::hyperbolic_arc: return "HYPERBOLIC_ARC";
    default: return "UNSPECIFIED";
  }
}

// The code arrives as a plain integer and may match no enumerator. Unlike the curve form it has no
// neutral fallback, so such a code throws and the segment cannot be written.
const char* transitionName(int32_t code) {
  switch (static_cast<transition_code>(code)) {
    case transition_code::discontinuous: return "DISCONTINUOUS";
    case transition_code::continuous: return "CONTINUOUS";
    case transition_code::cont_same_gradient: return "CONT_SAME_GRADIENT";
    case transition_code::cont_same_gradient_same_curvature: return "CONT_SAME_GRADIENT_SAME_CURVATURE";
  }
  throw StepWriteError("unknown transition code " + std::to_string(code));
}

// A trimmed piece of the curve written for c, from its neutral parameter
// start to end: trims by point and by parameter, the parameter preferred.
int64_t addTrimmedPiece(StepWriter& w, const curve& c, double start, double end, const std::string& name) {
  // map.written is the curve that gets an instance for c, and map.apply turns a parameter of c
  // into one of that curve.
  CurveParameterMap map = stepCurveMap(c);
  int64_t basis = w.ref(*map.written);
  oxLinear::Point p0, p1;
  // The points are evaluated on c with its own parameters; only the PARAMETER_VALUE numbers are
  // mapped.
  if (!c.evalPoint(start, p0) || !c.evalPoint(end, p1)) throw StepWriteError("a trimmed curve cannot be evaluated");
  double s0 = map.apply(start), s1 = map.apply(end);
  int64_t point0 = addCartesianPoint(w, p0, c.getDimension());
  int64_t point1 = addCartesianPoint(w, p1, c.getDimension());
  auto trim = [](int64_t point, double parameter) {
    // Gives, for point 12 and parameter 0.5, the set (#12,PARAMETER_VALUE(0.5)).
    return "(#" + std::to_string(point) + ",PARAMETER_VALUE(" + stepReal(parameter) + "))";
  };
  // The first trim is where the piece starts, even when the map reverses the parameter. If start 0
  // and end 1 map to 0 and -1, the sense is .F. and the piece still runs from start to end.
  return w.add("TRIMMED_CURVE", StepArgs()
                                    .text(name)
                                    .ref(basis)
                                    .raw(trim(point0, s0))
                                    .raw(trim(point1, s1))
                                    .boolean(s1 >= s0)
                                    .enumeration("PARAMETER"));
}

}  // namespace

// Joins equal neighbouring knots and adds up their multiplicities: knots 0, 0, 1 with 1, 2, 3 give
// 0, 1 with 3, 3. STEP wants the knots strictly increasing, so a repeated value must not go out
// twice. Equality is exact, only neighbours are joined, and the shorter input list ends the loop.
// Both outputs are cleared first.
void mergeKnots(const ox::vector<double>& knots, const ox::vector<int32_t>& multiplicities,
                std::vector<double>& distinct, std::vector<int64_t>& counts) {
  distinct.clear();
  counts.clear();
  for (size_t i = 0; i < knots.size() && i < multiplicities.size(); ++i) {
    if (!distinct.empty() && knots[i] == distinct.back()) {
      counts.back() += multiplicities[i];
    } else {
      distinct.push_back(knots[i]);
      counts.push_back(multiplicities[i]);
    }
  }
}

// The plain ref of a reparametrised curve gives the number of the curve beneath it, without trims
// at the ends of its domain. Here a bounded domain becomes a TRIMMED_CURVE, for uses where the
// ends matter.
int64_t refBoundedCurve(StepWriter& w, const curve& c) {
  if (const auto* r = dynamic_cast<const reparametrised_curve*>(&c)) {
    parametric_domain d;
    r->getParametricDomain(d);
    // An unbounded domain lacks an end to trim at, so the curve is written whole.
    if (!d.isBounded()) return w.ref(c);
    // The trimmed piece is stored under a key made from the address, not as the instance of r, so
    // both forms can exist side by side. Repeated uses of r share one piece.
    return w.shared("bounded " + std::to_string(reinterpret_cast<uintptr_t>(r)),
                    [&] { return addTrimmedPiece(w, *r, d.getLow(), d.getHigh(), nameOf(*r)); });
  }
  return w.ref(c);
}

// Tells whether e runs against the basis of its trimmed parameter curve, which matters where the
// whole basis is written in its place. Trims from 5 to 2 under an unchanged parameter give true. A
// parameter curve that is not trimmed gives false.
bool pcurveRunsBackwards(const bounded_pcurve& e) {
  const auto* trimmed = dynamic_cast<const trimmed_curve*>(e.getParameterCurve().get());
  if (!trimmed || !trimmed->getBasisCurve()) return false;
  CurveParameterMap map = stepCurveMap(*trimmed->getBasisCurve());
  // Compared after mapping, since a map that reverses the parameter also reverses the answer.
  return map.apply(trimmed->getEndParam()) < map.apply(trimmed->getStartParam());
}

int64_t addSurfaceCurve(StepWriter& w, const bounded_pcurve& e, bool trimmed) {
  double start = e.getStartParam(), end = e.getEndParam();
  // The untrimmed p-curve runs as its basis does, so the space curve is made to run the same way
  // by exchanging its ends. A trimmed p-curve runs as e does and needs no exchange.
  if (!trimmed && pcurveRunsBackwards(e)) std::swap(start, end);
  ox::Reference<curve> space = pcurveSpaceCurve(e, start, end);
  // The space curve is not part of the model; without keep its address could be reused while the
  // writer still knows it.
  w.keep(space);
  int64_t spaceId = w.ref(space);
  int64_t pcurve = trimmed ? addTrimmedPcurve(w, e) : w.ref(e);
  return w.add("SURFACE_CURVE", StepArgs().text(nameOf(e)).ref(spaceId).refs({pcurve}).enumeration("PCURVE_S1"));
}

// Point and direction are numbered before the LINE that refers to them. A null reference throws in
// ref, as in the conics below.
int64_t writeLine(StepWriter& w, const line& e) {
  int64_t point = w.ref(e.getPoint());
  int64_t direction = w.ref(e.getDirection());
  return w.add("LINE", StepArgs().text(nameOf(e)).ref(point).ref(direction));
}

// ref chooses the placement's write function by its dynamic type, so this code needs no case for
// 2D or 3D placements. Lengths go out as the model holds them.
int64_t writeCircle(StepWriter& w, const circle& e) {
  int64_t position = w.ref(e.getPosition());
  return w.add("CIRCLE", StepArgs().text(nameOf(e)).ref(position).real(e.getRadius()));
}

// The semi-axes keep their order even if the second is longer: STEP lays the first along the
// placement's x direction, so sorting them would turn the ellipse.
int64_t writeEllipse(StepWriter& w, const ellipse& e) {
  int64_t position = w.ref(e.getPosition());
  return w.add("ELLIPSE", StepArgs().text(nameOf(e)).ref(position).real(e.getSemiAxis1()).real(e.getSemiAxis2()));
}

int64_t writeParabola(StepWriter& w, const parabola& e) {
  int64_t position = w.ref(e.getPosition());
  return w.add("PARABOLA", StepArgs().text(nameOf(e)).ref(position).real(e.getFocalDistance()));
}

int64_t writeHyperbola(StepWriter& w, const hyperbola& e) {
  int64_t position = w.ref(e.getPosition());
  return w.add("HYPERBOLA", StepArgs().text(nameOf(e)).ref(position).real(e.getSemiAxis()).real(e.getSemiImagAxis()));
}

int64_t writeBSplineCurve(StepWriter& w, const b_spline_curve& e) {
  if (!e.isValid()) throw StepWriteError("a B-spline curve with inconsistent counts");
  // When a clamped curve is returned, its number stands for e too. It comes back into this
  // function through ref, so clampedBSplineCurve has to answer null for a curve it has already
  // clamped, or the recursion would not end.
  if (ox::Reference<b_spline_curve> clamped = clampedBSplineCurve(e)) {
    w.keep(clamped);
    return w.ref(clamped);
  }
  std::vector<int64_t> points = w.refs(e.getControlPoints());
  std::vector<double> knots;
  std::vector<int64_t> counts;
  mergeKnots(e.getKnots(), e.getMultiplicities(), knots, counts);
  const char* form = curveFormName(e.getCurveForm());
  const char* spec = knotTypeName(e.getKnotSpec());
  // Without weights one simple instance holds all attributes. The logicals go through raw because
  // logicalName already supplies the dots.
  if (!e.isRational()) {
    return w.add("B_SPLINE_CURVE_WITH_KNOTS", StepArgs()
                                                  .text(nameOf(e))
                                                  .integer(e.getDegree())
                                                  .refs(points)
                                                  .enumeration(form)
                                                  .raw(logicalName(e.getClosedCurve()))
                                                  .raw(logicalName(e.getSelfIntersect()))
                                                  .integers(counts)
                                                  .reals(knots)
                                                  .enumeration(spec));
  }
  std::vector<double> weights(e.getWeights().begin(), e.getWeights().end());
  // Knots and weights belong to two separate subtypes of B_SPLINE_CURVE, so a curve with both is a
  // complex instance. Each partial entity carries only its own attributes, which is why the name
  // stands alone in REPRESENTATION_ITEM. The parts are in alphabetical order; keep it when adding
  // one.
  return w.addComplex({"BOUNDED_CURVE()",
                       "B_SPLINE_CURVE(" + StepArgs()
                                               .integer(e.getDegree())
                                               .refs(points)
                                               .enumeration(form)
                                               .raw(logicalName(e.getClosedCurve()))
                                               .raw(logicalName(e.getSelfIntersect()))
                                               .str() + ")",
                       "B_SPLINE_CURVE_WITH_KNOTS(" +
                           StepArgs().integers(counts).reals(knots).enumeration(spec).str() + ")",
                       "CURVE()", "GEOMETRIC_REPRESENTATION_ITEM()",
                       "RATIONAL_B_SPLINE_CURVE(" + StepArgs().reals(weights).str() + ")",
                       "REPRESENTATION_ITEM(" + StepArgs().text(nameOf(e)).str() + ")"});
}

int64_t writeTrimmedCurve(StepWriter& w, const trimmed_curve& e) {
  if (!e.isValid()) throw StepWriteError("a trimmed curve without basis or trims");
  // The trims are parameters of the basis curve, so the basis is passed on and the mapping is left
  // to addTrimmedPiece.
  return addTrimmedPiece(w, *e.getBasisCurve(), e.getStartParam(), e.getEndParam(), nameOf(e));
}

int64_t writeReparametrisedCurve(StepWriter& w, const reparametrised_curve& e) {
  CurveParameterMap map = stepCurveMap(e);
  // A map that leads back to e has found no curve beneath it. The ref below would then fail as a
  // cycle, so the real reason is given here.
  if (map.written == &e) throw StepWriteError("a reparametrised curve without basis");
  // No instance is made for e itself. Its parametrisation survives only where callers convert
  // parameters with the map, as addTrimmedPiece does.
  return w.ref(*map.written);
}

namespace {

// A segment; with onSurface (the segment of a boundary) a parent along a
// p-curve is written as a surface curve with the trimmed p-curve.
int64_t addCompositeCurveSegment(StepWriter& w, const composite_curve_segment& e, bool onSurface) {
  if (!e.getParentCurve()) throw StepWriteError("a composite curve segment without curve");
  // The parent as written runs in the parent's own direction (refBoundedCurve), so the sense stays.
  bool sense = e.getSameSense();
  const auto* p = dynamic_cast<const bounded_pcurve*>(e.getParentCurve().get());
  // Outside a boundary the p-curve may be written as its whole basis, in the direction of the
  // basis. If the p-curve runs backwards, the sense is flipped to make up for it: .T. becomes .F.
  // On a surface the trimmed form already runs as the p-curve does.
  if (p && !onSurface) sense = sense != pcurveRunsBackwards(*p);
  int64_t parent = p && onSurface ? addSurfaceCurve(w, *p, true) : refBoundedCurve(w, *e.getParentCurve());
  return w.add("COMPOSITE_CURVE_SEGMENT",
               StepArgs().enumeration(transitionName(e.getTransition())).boolean(sense).ref(parent));
}

}  // namespace

// Called through the entity table, which does not tell whose segment this is, so the segment is
// written as one outside a boundary.
int64_t writeCompositeCurveSegment(StepWriter& w, const composite_curve_segment& e) {
  return addCompositeCurveSegment(w, e, false);
}

// OCCT builds the edges of a bounded surface from its boundaries alone: a
// segment along a p-curve needs its p-curve trimmed (there are no vertices
// to bound it), and a curve in space beside it (OCCT crashes mending
// boundaries of bare p-curves), so it is written as a surface curve.
int64_t writeCompositeCurve(StepWriter& w, const composite_curve& e) {
  std::vector<int64_t> segments;
  if (dynamic_cast<const boundary_curve*>(&e)) {
    for (const auto& segment : e.getSegments()) {
      if (!segment) throw StepWriteError("a boundary curve segment is missing");
      // This bypasses ref, which would choose the form without the surface curve. The segment is
      // therefore not recorded as written, and a second boundary using it gets an instance of its
      // own.
      segments.push_back(addCompositeCurveSegment(w, *segment, true));
    }
  } else {
    segments = w.refs(e.getSegments());
  }
  // The outer kind is tested first: an outer boundary curve is also a boundary curve, so the
  // reverse order would write it as the plain kind.
  const char* kind = dynamic_cast<const outer_boundary_curve*>(&e) ? "OUTER_BOUNDARY_CURVE"
                     : dynamic_cast<const boundary_curve*>(&e)    ? "BOUNDARY_CURVE"
                                                                  : "COMPOSITE_CURVE";
  return w.add(kind, StepArgs().text(nameOf(e)).refs(segments).raw(logicalName(e.getSelfIntersect())));
}

namespace {

// The PCURVE of e; with trimmed, a trimmed piece of a parameter plane is
// written trimmed (running as e does) rather than as its whole basis.
int64_t addPcurve(StepWriter& w, const bounded_pcurve& e, bool trimmed) {
  if (!e.getBasisSurface() || !e.getParameterCurve()) throw StepWriteError("a parameter curve without surface or curve");
  // The written surface may count its parameters differently from the neutral one, so the curve in
  // the parameter plane has to follow the same map.
  SurfaceParameterMap map = stepSurfaceMap(*e.getBasisSurface());
  int64_t surface = w.ref(*map.written);
  ox::Reference<curve> planeCurve = e.getParameterCurve();
  if (!map.isIdentity()) {
    // The transformed curve is a new object that only this function holds, hence the keep.
    planeCurve = transformParameterCurve(planeCurve, map);
    w.keep(planeCurve);
  }
  int64_t item;
  const auto* piece = dynamic_cast<const trimmed_curve*>(planeCurve.get());
  if (piece && !trimmed) {
    if (!piece->isValid()) throw StepWriteError("a trimmed curve without basis");
    // The trims are dropped here, so whatever uses this PCURVE must bound it by other means, such
    // as the vertices of an edge.
    item = w.ref(*stepCurveMap(*piece->getBasisCurve()).written);
  } else {
    item = refBoundedCurve(w, *planeCurve);
  }
  // The p-curves of a file share this one two-dimensional context; it is made with the first of
  // them.
  int64_t context = w.shared("parameter plane context", [&] {
    return w.addComplex({"GEOMETRIC_REPRESENTATION_CONTEXT(2)", "PARAMETRIC_REPRESENTATION_CONTEXT()",
                         "REPRESENTATION_CONTEXT(" + StepArgs().text("2D SPACE").text("").str() + ")"});
  });
  int64_t representation = w.add("DEFINITIONAL_REPRESENTATION", StepArgs().text("").refs({item}).ref(context));
  return w.add("PCURVE", StepArgs().text(nameOf(e)).ref(surface).ref(representation));
}

}  // namespace

int64_t writeBoundedPcurve(StepWriter& w, const bounded_pcurve& e) { return addPcurve(w, e, false); }

// The untrimmed form is what ref records for e, so the trimmed one lives under a shared key of its
// own. A p-curve used both ways thus gets two PCURVE instances, each made once.
int64_t addTrimmedPcurve(StepWriter& w, const bounded_pcurve& e) {
  return w.shared("trimmed pcurve " + std::to_string(reinterpret_cast<uintptr_t>(&e)),
                  [&] { return addPcurve(w, e, true); });
}

}  // namespace cv5step
