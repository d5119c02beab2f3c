/*
 * Connects two kinds of piecewise (u, v) curve, polynomial and B-spline, to the record functions
 * that hold their data. Each class supplies evalStoredUV in the record's own parameters and leaves
 * the conversion to the support's parameters, and the step to 3D, to CC5GeomEdgeCurve. The
 * polynomial kind finds a span and evaluates its coefficients here, while the B-spline kind leaves
 * the whole evaluation to the record layer. No curve data is kept in these classes, so each query
 * reads the record again by its id.
 */
#include "reader/entities/c5_geom_edge_splines.h"

#include "reader/cgm/cgm_bspline_curve_records.h"
#include "reader/cgm/cgm_polynomial_curve_records.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/numerics/quintic_eval.h"


// --- Polynomial curve --------------------------------------------------------

CC5GeomPolynomialCurveEdge::CC5GeomPolynomialCurveEdge(int32_t record, CC5Entity* parent)
    : CC5GeomEdgeCurve(record, parent)
{
    // Called in this constructor's body, where virtual calls already reach this class's overrides;
    // from a base constructor they would not.
    createExportEntity();
}

int CC5GeomPolynomialCurveEdge::getType() const
{
    return kCgmTypePolynomialCurveEdge;
}

int CC5GeomPolynomialCurveEdge::evalStoredUV(CC5GeomSurface&, double t, double uv[2], double duv[2],
                                             double d2uv[2])
{
    double offset = 0;
    // Besides the span, this fills offset with the position inside it, which is what the span's
    // coefficients are evaluated at, not t itself.
    const int32_t span = findPolynomialCurveEdgeSpan(getId(), t, &offset);
    double cu[kCgmPolynomialSpanCoeffs], cv[kCgmPolynomialSpanCoeffs];
    // The span is tested first, so no coefficients are asked for with kNullId. Both sets are read
    // before anything is written, so a failed read leaves the outputs as they were.
    if (span == kNullId || getPolynomialCurveEdgeUSpanCoeffs(getId(), span, cu) != 0 ||
        getPolynomialCurveEdgeVSpanCoeffs(getId(), span, cv) != 0)
        return 0;
    evalQuintic(cu, offset, uv, duv, d2uv);
    // The v values go to the second slot of each pair. The null tests must come before the + 1,
    // because a null pointer moved by one would no longer read as null.
    evalQuintic(cv, offset, uv ? uv + 1 : nullptr, duv ? duv + 1 : nullptr, d2uv ? d2uv + 1 : nullptr);
    return 1;
}

int CC5GeomPolynomialCurveEdge::getSpanCount()
{
    return getPolynomialCurveEdgeSpanCount(getId());
}

double CC5GeomPolynomialCurveEdge::getStartParam()
{
    return geomRecordValue(getPolynomialCurveEdgeStartParam, getId());
}

double CC5GeomPolynomialCurveEdge::getEndParam()
{
    return geomRecordValue(getPolynomialCurveEdgeEndParam, getId());
}

int CC5GeomPolynomialCurveEdge::findSpan(double t, double* localT)
{
    // The record's answer is returned as it is, so a caller must expect kNullId when no span is
    // found, as evalStoredUV does.
    return findPolynomialCurveEdgeSpan(getId(), t, localT);
}

double CC5GeomPolynomialCurveEdge::spanToCurveParam(double localT, int span)
{
    // Here the value is computed first and then checked, because the conversion takes more
    // arguments than the record id that geomRecordValue is given for the start and end.
    return checkedGeomValue(spanToPolynomialCurveEdgeParam(getId(), localT, span));
}

int CC5GeomPolynomialCurveEdge::mapSpanIndex(int spanNumber)
{
    return mapPolynomialCurveEdgeSpanIndex(getId(), spanNumber);
}

int CC5GeomPolynomialCurveEdge::getUVBox(double t0, double t1, double* umin, double* umax, double* vmin,
                                         double* vmax)
{
    // The record function is passed uncalled; unmapRecordUVBox calls it only after the range and
    // the support have proved usable.
    return unmapRecordUVBox(*this, evalPolynomialCurveEdgeUVBox, t0, t1, umin, umax, vmin, vmax);
}

int CC5GeomPolynomialCurveEdge::getDegree()
{
    return getPolynomialCurveEdgeDegree(getId());
}

// --- B-spline curve ----------------------------------------------------------

CC5GeomBSplineCurveEdge::CC5GeomBSplineCurveEdge(int32_t record, CC5Entity* parent)
    : CC5GeomEdgeCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomBSplineCurveEdge::getType() const
{
    return kCgmTypeBSplineCurveEdge;
}

int CC5GeomBSplineCurveEdge::evalStoredUV(CC5GeomSurface&, double t, double uv[2], double duv[2], double d2uv[2])
{
    // The support is not needed, since the record alone gives (u, v). Null outputs are handed on
    // as they are, and the record layer's 0 for success becomes 1.
    return evalBSplineCurveEdgeUV(getId(), t, uv, duv, d2uv) == 0 ? 1 : 0;
}

int CC5GeomBSplineCurveEdge::getSpanCount()
{
    return getBSplineCurveEdgeSpanCount(getId());
}

double CC5GeomBSplineCurveEdge::getStartParam()
{
    return geomRecordValue(getBSplineCurveEdgeStartParam, getId());
}

double CC5GeomBSplineCurveEdge::getEndParam()
{
    return geomRecordValue(getBSplineCurveEdgeEndParam, getId());
}

int CC5GeomBSplineCurveEdge::findSpan(double t, double* localT)
{
    return findBSplineCurveEdgeSpan(getId(), t, localT);
}

double CC5GeomBSplineCurveEdge::spanToCurveParam(double localT, int span)
{
    return checkedGeomValue(spanToBSplineCurveEdgeParam(getId(), localT, span));
}

int CC5GeomBSplineCurveEdge::mapSpanIndex(int spanNumber)
{
    return mapBSplineCurveEdgeSpanIndex(getId(), spanNumber);
}

int CC5GeomBSplineCurveEdge::getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax)
{
    return unmapRecordUVBox(*this, evalBSplineCurveEdgeUVBox, t0, t1, umin, umax, vmin, vmax);
}

int CC5GeomBSplineCurveEdge::getDegree()
{
    return getBSplineCurveEdgeDegree(getId());
}

int CC5GeomBSplineCurveEdge::getKnotCount()
{
    return getBSplineCurveEdgeKnotCount(getId());
}

int CC5GeomBSplineCurveEdge::getKnots(std::vector<double>& knots)
{
    return getBSplineCurveEdgeKnots(getId(), knots);
}

int CC5GeomBSplineCurveEdge::getControlPoints(std::vector<double>& uv)
{
    return getBSplineCurveEdgeControlPoints(getId(), uv);
}

int CC5GeomBSplineCurveEdge::isRational()
{
    const int32_t flag = isBSplineCurveEdgeRational(getId());
    // kNullId is not zero, so without the second test a failed read would count as rational. Both
    // 0 and kNullId give 0, and other values give 1.
    return flag != 0 && flag != kNullId ? 1 : 0;
}

int CC5GeomBSplineCurveEdge::getWeights(std::vector<double>& weights)
{
    return getBSplineCurveEdgeWeights(getId(), weights);
}
