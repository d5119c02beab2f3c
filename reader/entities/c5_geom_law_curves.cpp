/*
 * Implements three curves that are given by a rule rather than by stored pieces. The spiral and
 * the equational edge leave their formulas to the record layer. The procedural curve is an offset:
 * offsetPoint evaluates a basis curve and moves the point along a normal, evalPoint gets
 * derivatives from that point function, and parameter and span queries go to the basis. The basis
 * is made again for each query, after a check that the chain of procedural curves ends.
 */
#include "reader/entities/c5_geom_law_curves.h"

#include <cmath>

#include "reader/cgm/cgm_equational_curve_records.h"
#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/cgm/cgm_procedural_curve_records.h"
#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "reader/cgm/cgm_spiral_curve_records.h"
#include "reader/entities/c5_geom_analytic_surfaces.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/numerics/vector_helpers.h"

// --- Spiral ------------------------------------------------------------------

CC5GeomSpiralCurve::CC5GeomSpiralCurve(int32_t record, CC5Entity* parent) : CC5GeomCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomSpiralCurve::getType() const
{
    return kCgmTypeSpiralCurve;
}

int CC5GeomSpiralCurve::evalPoint(double t, double P[3], double D1[3], double D2[3])
{
    return evalLinearSpiral(getId(), t, P, D1, D2) == 0 ? 1 : 0;
}

double CC5GeomSpiralCurve::mapParameter(double t, int order)
{
    // Only zero or non-zero order matters here, so first and second derivatives are converted
    // alike.
    return checkedGeomValue(spiralCurveParamToRecordParam(getId(), t, order != 0));
}

double CC5GeomSpiralCurve::unmapParameter(double t, int order)
{
    return checkedGeomValue(recordParamToSpiralCurveParam(getId(), t, order != 0));
}

double CC5GeomSpiralCurve::getStartParam()
{
    return geomRecordValue(getSpiralCurveStartParam, getId());
}

double CC5GeomSpiralCurve::getEndParam()
{
    return geomRecordValue(getSpiralCurveEndParam, getId());
}

// --- Procedural curve --------------------------------------------------------

namespace {

// A chain of procedural curves ends within the record layer's evaluation depth;
// one that comes back to its start does not.
bool basisChainEnds(int32_t record)
{
    // For a chain A, B, line, the first step finds B and the second finds the line, giving true. A
    // record that refers to itself finds a procedural curve at each step and gives false when the
    // steps run out.
    for (int depth = 0; depth <= kMaxCgmEvaluationDepth; ++depth) {
        record = getBasisCurveRecord(record);
        // A missing basis also counts as an end, so true does not promise that a basis exists;
        // createCurve's result still has to be tested.
        if (record == kNullId || getCgmRecordType(record) != kCgmTypeProceduralCurve)
            return true;
    }
    return false;
}

// The normal within the support plane of a curve in a plane's parameter space,
// across its tangent T; false when the curve lies on no plane.
bool normalInPlane(CC5GeomCurve& basis, const double T[3], double N[3])
{
    // This must come before the cast below, which is unchecked: a non-zero answer is taken to mean
    // that the curve is a CC5GeomEdgeCurve.
    if (!basis.isOnSurface())
        return false;
    const auto support = static_cast<CC5GeomEdgeCurve&>(basis).createSupportSurface();
    if (!support || support->getType() != kCgmTypePlane)
        return false;
    auto& plane = static_cast<CC5GeomPlanarSurface&>(*support);
    double U[3], V[3], W[3];
    if (plane.getUDirection(U) != 1 || plane.getVDirection(V) != 1)
        return false;
    // W is the plane's normal, and T x W lies in the plane across the curve. With U = (1, 0, 0), V
    // = (0, 1, 0) and T = (1, 0, 0), W is (0, 0, 1) and N is (0, -1, 0), to the right of the
    // direction of travel.
    crossProduct(U, V, W);
    crossProduct(T, W, N);
    // A tangent parallel to W gives no direction in the plane, and normalising would divide by
    // zero.
    if (isNullVector(N))
        return false;
    normalizeComponents(&N[0], &N[1], &N[2]);
    return true;
}

}  // namespace

CC5GeomProceduralCurve::CC5GeomProceduralCurve(int32_t record, CC5Entity* parent) : CC5GeomCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomProceduralCurve::getType() const
{
    return kCgmTypeProceduralCurve;
}

std::unique_ptr<CC5GeomCurve> CC5GeomProceduralCurve::createBasisCurve()
{
    // Most queries below pass straight to the basis, so a chain that closes on itself would
    // recurse until the stack ran out.
    if (!basisChainEnds(getId()))
        return nullptr;
    CC5GeomFactory factory;
    // The basis gets this curve's parent, not this curve. An edge curve counts three parents up to
    // its face, and an extra level would make it stop one short.
    return factory.createCurve(getBasisCurveType(getId()), getBasisCurveRecord(getId()), getParent());
}

double CC5GeomProceduralCurve::getOffset()
{
    return geomRecordValue(getProceduralCurveOffset, getId());
}

int CC5GeomProceduralCurve::offsetPoint(double t, double P[3])
{
    const auto basis = createBasisCurve();
    if (!basis)
        return 0;
    double C[3], T[3];
    const int status = basis->evalPoint(t, C, T, nullptr);
    if (status != 1)
        return status;
    const double d = getOffset();
    // A null tangent has no direction to normalise.
    if (isGeomMissingValue(d) || isNullVector(T))
        return 0;
    normalizeComponents(&T[0], &T[1], &T[2]);
    double N[3] = {0, 0, 0};
    // Success can still leave N null, which is why N starts at zero and is tested again below.
    if (evalProceduralCurveOffsetNormal(getId(), C, T, N) != 0)
        return 0;
    // The result is not needed: without a support plane N stays null, and P falls on the basis
    // point.
    if (isNullVector(N))
        normalInPlane(*basis, T, N);
    // With C = (2, 0, 0), d = 3 and N = (0, -1, 0), P is (2, -3, 0). A negative d moves to the
    // other side.
    for (int k = 0; k < 3; ++k)
        P[k] = C[k] + d * N[k];
    return 1;
}

int CC5GeomProceduralCurve::evalPoint(double t, double P[3], double D1[3], double D2[3])
{
    // Keeps the first bad status from offsetPoint, since the evaluation below sees only 0 or
    // kNullId from the point function.
    int failure = 0;
    const CC5CgmCurvePointEvaluation point = [&](double s, double out[3]) {
        const int status = offsetPoint(s, out);
        if (status != 1 && failure == 0)
            failure = status;
        return status == 1 ? 0 : kNullId;
    };
    // The range matters only for derivatives, so a query for the point alone skips it and works
    // even where the basis has no usable range.
    const double t0 = (D1 || D2) ? getStartParam() : NAN;
    const double t1 = (D1 || D2) ? getEndParam() : NAN;
    if ((D1 || D2) && !isUsableGeomRange(t0, t1))
        return 0;
    if (!P && !D1 && !D2)
        return 0;
    // If the evaluation fails although all its points succeeded, failure is still 0, so success is
    // not reported by mistake.
    return evalOffsetCurveDerivs(point, t0, t1, t, P, D1, D2) == 0 ? 1 : failure;
}

double CC5GeomProceduralCurve::mapParameter(double t, int order)
{
    const auto basis = createBasisCurve();
    // Without a basis, queries that return a double give kGeomMissingValue and those that return
    // an int give kNullId. Callers must test for these before calculating with the result.
    return basis ? basis->mapParameter(t, order) : kGeomMissingValue;
}

double CC5GeomProceduralCurve::unmapParameter(double t, int order)
{
    const auto basis = createBasisCurve();
    return basis ? basis->unmapParameter(t, order) : kGeomMissingValue;
}

int CC5GeomProceduralCurve::getSpanCount()
{
    const auto basis = createBasisCurve();
    return basis ? basis->getSpanCount() : kNullId;
}

double CC5GeomProceduralCurve::getStartParam()
{
    const auto basis = createBasisCurve();
    return basis ? basis->getStartParam() : kGeomMissingValue;
}

double CC5GeomProceduralCurve::getEndParam()
{
    const auto basis = createBasisCurve();
    return basis ? basis->getEndParam() : kGeomMissingValue;
}

int CC5GeomProceduralCurve::findSpan(double t, double* localT)
{
    const auto basis = createBasisCurve();
    // Without a basis localT is not written, so it may be read only when the returned span is not
    // kNullId.
    return basis ? basis->findSpan(t, localT) : kNullId;
}

double CC5GeomProceduralCurve::spanToCurveParam(double localT, int span)
{
    const auto basis = createBasisCurve();
    return basis ? basis->spanToCurveParam(localT, span) : kGeomMissingValue;
}

int CC5GeomProceduralCurve::mapSpanIndex(int spanNumber)
{
    const auto basis = createBasisCurve();
    return basis ? basis->mapSpanIndex(spanNumber) : kNullId;
}

// --- Law curve ---------------------------------------------------------------

CC5GeomEquationalCurveEdge::CC5GeomEquationalCurveEdge(int32_t record, CC5Entity* parent)
    : CC5GeomEdgeCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomEquationalCurveEdge::getType() const
{
    return kCgmTypeEquationalCurveEdge;
}

int CC5GeomEquationalCurveEdge::evalStoredUV(CC5GeomSurface&, double t, double uv[2], double duv[2], double d2uv[2])
{
    // The law gives (u, v) in the record's parameters without the support; evalUVOn converts them
    // afterwards.
    return evalEquationalCurveEdgeDerivs(getId(), t, uv, duv, d2uv) == 0 ? 1 : 0;
}

double CC5GeomEquationalCurveEdge::getStartParam()
{
    return checkedGeomValue(getEquationalCurveEdgeStartParam(getId()));
}

double CC5GeomEquationalCurveEdge::getEndParam()
{
    return checkedGeomValue(getEquationalCurveEdgeEndParam(getId()));
}

int CC5GeomEquationalCurveEdge::getUVBox(double t0, double t1, double* umin, double* umax, double* vmin,
                                         double* vmax)
{
    return unmapRecordUVBox(*this, evalEquationalCurveEdgeUVBox, t0, t1, umin, umax, vmin, vmax);
}
