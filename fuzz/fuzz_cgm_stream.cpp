// Feeds arbitrary bytes to the geometric record table as a "CGMGeom" stream:
// the records, their links and their decoding, then every accessor over every
// record. Nothing may read outside the bytes, allocate beyond them, or hang.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "reader/cgm/c5_prepare_cgmgeom.h"
#include "reader/cgm/cgm_arc_records.h"
#include "reader/cgm/cgm_axis_system_records.h"
#include "reader/cgm/cgm_bspline_curve_records.h"
#include "reader/cgm/cgm_bspline_surface_records.h"
#include "reader/cgm/cgm_conic_edge_records.h"
#include "reader/cgm/cgm_conical_surface_records.h"
#include "reader/cgm/cgm_cylindrical_surface_records.h"
#include "reader/cgm/cgm_equational_curve_records.h"
#include "reader/cgm/cgm_extrude_surface_records.h"
#include "reader/cgm/cgm_fillet_cr_surface_records.h"
#include "reader/cgm/cgm_line_records.h"
#include "reader/cgm/cgm_linear_transform_surface_records.h"
#include "reader/cgm/cgm_mesh_records.h"
#include "reader/cgm/cgm_offset_surface_records.h"
#include "reader/cgm/cgm_param_map_records.h"
#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/cgm/cgm_point_records.h"
#include "reader/cgm/cgm_polynomial_curve_records.h"
#include "reader/cgm/cgm_procedural_curve_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_decoding.h"
#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_links.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "reader/cgm/cgm_revolve_surface_records.h"
#include "reader/cgm/cgm_ruled_surface_records.h"
#include "reader/cgm/cgm_spherical_surface_records.h"
#include "reader/cgm/cgm_spiral_curve_records.h"
#include "reader/cgm/cgm_supported_surface_records.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/cgm/cgm_toroidal_surface_records.h"
#include "reader/entities/c5_geom_edge_curve.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/storage/container_state.h"

namespace {

// Curves and surfaces at the ends and the middle of their ranges, and the law
// curves' boxes, which search their laws for extrema.
void evaluateGeometry(int32_t i)
{
    // Five derivative rows, because the surface evaluator takes five such outputs; the curve
    // evaluator fills the first two. The results are thrown away: what counts is that the calls
    // return.
    double t[2] = {0, 0}, range[4] = {0, 0, 0, 0}, P[3], D[5][3];
    // Both ends must report success (0) before they are used, and && leaves the end unasked when
    // the start fails. A range of 2 to 6 gives the parameters 2, 4 and 6.
    if (getCgmCurveRecordStartParam(i, &t[0]) == 0 && getCgmCurveRecordEndParam(i, &t[1]) == 0)
        for (double f : {0.0, 0.5, 1.0})
            evalCgmCurveRecord(i, t[0] + f * (t[1] - t[0]), P, D[0], D[1]);
    // All four limits are needed here. One factor moves u and v together, so the samples run along
    // the diagonal: u from 0 to 2 and v from 10 to 20 give (0, 10), (1, 15) and (2, 20).
    if (getCgmSurfaceRecordUMin(i, &range[0]) == 0 && getCgmSurfaceRecordUMax(i, &range[1]) == 0 &&
        getCgmSurfaceRecordVMin(i, &range[2]) == 0 && getCgmSurfaceRecordVMax(i, &range[3]) == 0)
        for (double f : {0.0, 0.5, 1.0})
            evalCgmSurfaceRecord(i, range[0] + f * (range[1] - range[0]), range[2] + f * (range[3] - range[2]), P,
                                 D[0], D[1], D[2], D[3], D[4]);
    // Outside the test above on purpose: the evaluator is also reached for a record whose limits
    // could not be read, with a parameter pair that need not lie inside the limits.
    evalCgmSurfaceRecord(i, 0.5, 0.5, P, D[0], D[1], D[2], D[3], D[4]);
    // These getters return the parameter itself, with no status to test, so whatever they give for
    // a record of another kind goes straight into the two evaluations below.
    const double t0 = getEquationalCurveEdgeStartParam(i), t1 = getEquationalCurveEdgeEndParam(i);
    double uv[3][2];
    evalEquationalCurveEdgeDerivs(i, t0, uv[0], uv[1], uv[2]);
    // The four slots of the surface limits are used again as the outputs of the box; the limits
    // are not needed after this.
    evalEquationalCurveEdgeUVBox(i, t0, t1, range, range + 1, range + 2, range + 3);
    recordParamToSpiralCurveParam(i, 0.5, 0);
    spiralCurveParamToRecordParam(i, 0.5, 1);
    evalProceduralCurveOffsetNormal(i, P, D[0], D[1]);
    findRuledSurfaceSpanU(i, 0.5, range);
    findFilletCRSurfaceSpanU(i, 0.5, range);
    getLinearTransformSurfaceUMinLimit(i, nullptr, range);
    transformLinearTransformSurfacePoint(i, P, D[0]);
}

// The (u, v) boxes of the edge curves over their own ranges, and the poles,
// weights and knots of the B-spline records.
void askSplines(int32_t i)
{
    // One vector serves all the copying calls below and is not cleared between them, so a call may
    // be handed a vector that still holds the values of the one before.
    std::vector<double> values;
    // Zeroed because the statuses of the getters are ignored: if one fails without writing, the
    // box is still asked over a defined range.
    double t[2] = {0, 0}, box[4];
    getPolynomialCurveEdgeStartParam(i, &t[0]);
    getPolynomialCurveEdgeEndParam(i, &t[1]);
    evalPolynomialCurveEdgeUVBox(i, t[0], t[1], box, box + 1, box + 2, box + 3);
    // The same two slots again: where these getters write nothing, the B-spline box is asked over
    // the range left by the polynomial calls.
    getBSplineCurveEdgeStartParam(i, &t[0]);
    getBSplineCurveEdgeEndParam(i, &t[1]);
    evalBSplineCurveEdgeUVBox(i, t[0], t[1], box, box + 1, box + 2, box + 3);
    getBSplineCurveKnots(i, values);
    getBSplineCurveControlPoints(i, values);
    getBSplineCurveWeights(i, values);
    getBSplineCurveEdgeKnots(i, values);
    getBSplineCurveEdgeControlPoints(i, values);
    getBSplineCurveEdgeWeights(i, values);
    copyBSplineSurfaceUFlatKnots(i, values);
    copyBSplineSurfaceVFlatKnots(i, values);
    copyBSplineSurfacePoles(i, values);
    copyBSplineSurfaceWeights(i, values);
}

// The stored values of the analytic curves and surfaces and their parameter
// maps.
void askAnalyticRecords(int32_t i)
{
    double v[3], d = 0;
    int32_t patches[2];
    getLineOrigin(i, v);
    getLineDirection(i, v);
    getLinearEdgeOrigin(i, v);
    getLinearEdgeDirection(i, v);
    getCircularArcCenter(i, v);
    getCircularArcRadius(i, &d);
    // A round trip, as for the other parameter maps below: the inner call runs first and its
    // result goes unchecked into the inverse, so the inverse also meets what the forward map
    // returns for a record of a foreign kind. The two ends are not compared.
    recordParamToCircularArcParam(i, circularArcParamToRecordParam(i, 0.5));
    getEllipticalArcMajorRadius(i, &d);
    getEllipticalArcMinorRadius(i, &d);
    recordParamToEllipticalArcParam(i, ellipticalArcParamToRecordParam(i, 0.5));
    getCircularEdgeCenter(i, v);
    getCircularEdgePatchIndices(i, patches);
    recordParamToCircularEdgeParam(i, circularEdgeParamToRecordParam(i, 0.5));
    getEllipticalEdgeAxisAngle(i, &d);
    getEllipticalEdgePatchIndices(i, patches);
    recordParamToEllipticalEdgeParam(i, ellipticalEdgeParamToRecordParam(i, 0.5));
    getParabolicEdgeFocalParameter(i, &d);
    recordParamToParabolicEdgeParam(i, parabolicEdgeParamToRecordParam(i, 0.5));
    getHyperbolicEdgeSemiImagAxis(i, &d);
    recordParamToHyperbolicEdgeParam(i, hyperbolicEdgeParamToRecordParam(i, 0.5));
    getPlanarSurfaceOrigin(i, v);
    const double direction[2] = {0.5, 0.5};
    evalPlanarSurfaceDirection(i, direction, v);
    isPlanarSurfaceParamScaled(i);
    recordUToPlanarSurfaceU(i, planarSurfaceUToRecordU(i, 0.5));
    recordVToPlanarSurfaceV(i, planarSurfaceVToRecordV(i, 0.5));
    getCylindricalSurfaceRadius(i, &d);
    recordUToCylindricalSurfaceU(i, cylindricalSurfaceUToRecordU(i, 0.5));
    recordVToCylindricalSurfaceV(i, cylindricalSurfaceVToRecordV(i, 0.5));
    getConicalSurfaceHalfAngle(i, &d);
    getConicalSurfaceUScale(i, &d);
    isConicalSurfaceParamScaled(i);
    recordUToConicalSurfaceU(i, conicalSurfaceUToRecordU(i, 0.5));
    // The last argument is 0 on the way out and 1 on the way back, so one line exercises both
    // values; the round trip therefore need not return to 0.5. The same holds for the U maps of
    // the extruded and revolved surfaces.
    recordVToConicalSurfaceV(i, conicalSurfaceVToRecordV(i, 0.5, 0), 1);
    getSphericalSurfaceRadius(i, &d);
    getSphericalSurfaceParamScale(i, &d);
    recordUToSphericalSurfaceU(i, sphericalSurfaceUToRecordU(i, 0.5));
    recordVToSphericalSurfaceV(i, sphericalSurfaceVToRecordV(i, 0.5));
    getToroidalSurfaceMajorRadius(i, &d);
    getToroidalSurfaceVScale(i, &d);
    recordUToToroidalSurfaceU(i, toroidalSurfaceUToRecordU(i, 0.5));
    recordVToToroidalSurfaceV(i, toroidalSurfaceVToRecordV(i, 0.5));
    getExtrudeSurfaceDirection(i, v);
    getExtrudeSurfaceUMinLimit(i, &d);
    getExtrudeSurfaceUMaxLimit(i, &d);
    recordUToExtrudeSurfaceU(i, extrudeSurfaceUToRecordU(i, 0.5, 0), 1);
    getRevolveSurfaceLengthFactor(i);
    getRevolveSurfaceUMinLimit(i, &d);
    getRevolveSurfaceUMaxLimit(i, &d);
    recordUToRevolveSurfaceU(i, revolveSurfaceUToRecordU(i, 0.5, 0), 1);
    recordVToRevolveSurfaceV(i, revolveSurfaceVToRecordV(i, 0.5));
    getOffsetSurfaceDistance(i, &d);
    getOffsetSurfaceValue5(i, &d);
    getProceduralOffsetSurfaceDistance(i, &d);
    getFilletSurfaceFirstDouble(i, &d);
}

// The geometry class of a curve or surface record: its points at the ends and
// the middle of its range, its maps, spans, closure and (u, v) box, which walk
// supports and profiles made by the factory.
void askGeometryClasses(int32_t i)
{
    // Declared before the curve and the surface, so that it outlives both of them.
    CC5GeomFactory factory;
    const int32_t type = getCgmRecordType(i);
    double P[3], D[3][3];
    // The record's type goes to both create calls, and an empty result skips the block; a record
    // that is neither a curve nor a surface passes through without further questions.
    if (auto curve = factory.createCurve(type, i, nullptr)) {
        // The ends come without a status. Each sample below is sent through the map and back
        // before it is evaluated, so the evaluator gets the parameter as the two maps leave it.
        const double t0 = curve->getStartParam(), t1 = curve->getEndParam();
        for (double f : {0.0, 0.5, 1.0})
            curve->evalPoint(curve->unmapParameter(curve->mapParameter(t0 + f * (t1 - t0), 0), 0), P, D[0], D[1]);
        double local = 0;
        curve->spanToCurveParam(local, curve->findSpan(t1, &local));
        curve->spanToCurveParam(0.5, curve->mapSpanIndex(1));
        curve->isPeriodic();
        // The cast below is unchecked, and this test is its sole guard: a curve class that answers
        // true here must derive from CC5GeomEdgeCurve, or the call is undefined behaviour.
        if (curve->isOnSurface()) {
            double box[4];
            static_cast<CC5GeomEdgeCurve&>(*curve).getUVBox(t0, t1, &box[0], &box[1], &box[2], &box[3]);
        }
    }
    if (auto surface = factory.createSurface(type, i, nullptr)) {
        const double u0 = surface->getUMin(), u1 = surface->getUMax();
        const double v0 = surface->getVMin(), v1 = surface->getVMax();
        // The evaluator takes five derivative outputs and D has three rows, so the first two are
        // passed twice. That is enough because the values are not read afterwards.
        for (double f : {0.0, 0.5, 1.0})
            surface->evalPoint(u0 + f * (u1 - u0), v0 + f * (v1 - v0), P, D[0], D[1], D[2], D[0], D[1]);
        double scales[4];
        surface->getLinearParamMap(&scales[0], &scales[1], &scales[2], &scales[3]);
        surface->isClosedU();
        surface->isClosedV();
        surface->spanToSurfaceParamV(0.5, surface->findSpanU(u1, &scales[0]));
    }
}

// Puts the questions to one record without looking at its type first, so each accessor must cope
// with records of foreign kinds. The table must already be linked and decoded. Statuses are
// ignored and the buffers are shared from call to call.
void askEverything(int32_t i)
{
    std::vector<int32_t> values;
    std::vector<int16_t> flags;
    std::vector<float> coordinates;
    double d[6] = {};
    float f[3] = {};
    int32_t n[3] = {};
    int32_t out = 0;
    getCgmRecordTag(i);
    getCgmRecordSecondRefType(i);
    getCgmRecordFirstRefTag(i);
    getFirstRefSurfaceType(i);
    getSecondRefSurfaceType(i);
    getCgmRecordRefsOfType(150, i, values);
    isCgmRecordKindBounded(i);
    getCgmGrandparentTag(i);
    isCgmRecordInSeeBodyCont(i, 0);
    classifyCgmGroup(i);
    copyCgmGroupItems(i, values);
    // Starts one before the first edge and ends one past the last, to try both bounds: a count of
    // 3 gives -1, 0, 1, 2, 3, and a count of 0 still gives -1 and 0. The second sense is asked at
    // k + 1, which reaches one further still.
    for (int32_t k = -1; k <= getLoopEdgeCount(i); ++k) {
        getLoopCurveType(i, k);
        // The record found for k is passed on unchecked, also when k is out of range, so the sense
        // query has to stand the lookup's answer for a bad index.
        getLoopEdgeSense(i, getLoopEdgeRecord(i, k), k, &out);
        getLoopEdgeSecondSense(i, getLoopCurveRecord(i, k), k + 1, &out);
    }
    getLoopEdgeSenses(i, values);
    getLoopEdgeSecondSenses(i, values);
    isLoopReversed(i);
    isLoopInner(i);
    getLoopParamBox(i, d, d + 1, d + 2, d + 3);
    getFaceSense(i);
    getSkinFaceSenses(i, values);
    getSkinFaceSense(i, getCgmRecordFirstRef(i), &out);
    isNestedParamMap(i);
    getBasisCurveType(i);
    getNestedPointType(i);
    getEdgeStartVertex(i, &out);
    // The start is asked with the parameter maps skipped, the end with the first reference as it
    // is, so both forms of the curve argument are met.
    getEdgeStartParam(i, skipParamMaps(getCgmRecordFirstRef(i)), d);
    getEdgeEndParam(i, getCgmRecordFirstRef(i), d);
    getPointCoordinates(i, d);
    getPointOnSurfaceUV(i, d, d + 1);
    getPointOnCurveParam(i, d);
    getParamMapForm(i, &out);
    evalParamMap(i, 0.5, d);
    getParamMapInterval(i, 0.5, d, d + 1);
    getPointOnCurveTolerance(i, d);
    getCgmBodyBox(i, d);
    getMeshVertexSetPoint(i, 1, f);
    copyMeshVertexSetIds(i, values);
    copyMeshVertexSetCoordinates(i, coordinates);
    copyMeshVertexGroupIndices(i, values);
    copyMeshVertexGroupFlags(i, flags);
    copyMeshTriangleCorners(i, values);
    getMeshTriangleVertexIds(i, 0, n);
    getAxisSystemOrigin(i, d);
    askSplines(i);
    askAnalyticRecords(i);
    evaluateGeometry(i);
    askGeometryClasses(i);
}

}  // namespace

// The reader's console warning comes with nearly every input; it is not wanted
// among the fuzzer's own report (on standard error).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // libFuzzer calls this once, before the first input, so the redirection lasts for the whole
    // process.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    return 0;
}

// Runs many times in one process over a table that the steps share without passing it along, so
// their order matters: reset, read, link, decode, ask, release. There is no try block: an
// exception that escapes ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Clears what an earlier input left in the container state, so that a finding can be repeated
    // from its input alone.
    resetContainerState();
    // No minimum size is required and no result is looked at: even an empty input goes through all
    // the steps that follow.
    readCgmHeader(data, size);
    linkObjectReferences();
    decodeGeometryRecords();
    // With no records in the table the loop does nothing.
    for (int32_t i = 0; i < getCgmRecordCount(); ++i)
        askEverything(i);
    // Comes after the last accessor, since they read the table; without it memory could pile up
    // from input to input.
    releaseGeometryTable();
    return 0;
}
