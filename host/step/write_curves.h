#pragma once
// STEP instances of curves. Conics keep their placement and radii; their
// parameters (trims) are written in radians. A reparametrised curve is
// written as its basis, its parameters mapped (parameter_maps.h). B-spline
// knots that the model repeats are written once with their multiplicity.

#include <cstdint>

#include "host/model/b_spline_curve.h"
#include "host/model/bounded_curves.h"
#include "host/model/composite_curves.h"
#include "host/model/conics.h"
#include "host/step/step_writer.h"

namespace cv5step {

int64_t writeLine(StepWriter& w, const oxModelDefn::line& e);
int64_t writeCircle(StepWriter& w, const oxModelDefn::circle& e);
int64_t writeEllipse(StepWriter& w, const oxModelDefn::ellipse& e);
int64_t writeParabola(StepWriter& w, const oxModelDefn::parabola& e);
int64_t writeHyperbola(StepWriter& w, const oxModelDefn::hyperbola& e);
int64_t writeBSplineCurve(StepWriter& w, const oxModelDefn::b_spline_curve& e);
int64_t writeTrimmedCurve(StepWriter& w, const oxModelDefn::trimmed_curve& e);
int64_t writeReparametrisedCurve(StepWriter& w, const oxModelDefn::reparametrised_curve& e);
int64_t writeCompositeCurveSegment(StepWriter& w, const oxModelDefn::composite_curve_segment& e);
int64_t writeCompositeCurve(StepWriter& w, const oxModelDefn::composite_curve& e);
int64_t writeBoundedPcurve(StepWriter& w, const oxModelDefn::bounded_pcurve& e);

// The instance of c where STEP wants a bounded curve: a reparametrised
// curve, written as its (possibly unbounded) basis, is trimmed to its domain.
int64_t refBoundedCurve(StepWriter& w, const oxModelDefn::curve& c);

// A bounded p-curve's curve is written untrimmed (OCCT reads no trimmed
// curve of a parameter plane; the edge's vertices bound it). True when the
// curve written then runs against the p-curve, so that an edge or segment
// along it turns its sense.
bool pcurveRunsBackwards(const oxModelDefn::bounded_pcurve& e);

// The curve of an edge along a bounded p-curve: OCCT loses a closed edge
// that has only a p-curve, so the edge gets a surface curve whose curve in
// space is a cubic through points of the p-curve with its tangents there
// (pcurveSpaceCurve; the p-curve stays the exact form). It runs the way the
// p-curve is written: as its untrimmed basis, or with trimmed the trimmed
// p-curve (addTrimmedPcurve).
int64_t addSurfaceCurve(StepWriter& w, const oxModelDefn::bounded_pcurve& e, bool trimmed = false);

// The PCURVE of e with its curve written as the bounded piece e runs along
// (a trimmed curve rather than its basis), once per p-curve.
int64_t addTrimmedPcurve(StepWriter& w, const oxModelDefn::bounded_pcurve& e);

// Knots with their multiplicities, equal neighbours merged.
void mergeKnots(const ox::vector<double>& knots, const ox::vector<int32_t>& multiplicities,
                std::vector<double>& distinct, std::vector<int64_t>& counts);

}  // namespace cv5step
