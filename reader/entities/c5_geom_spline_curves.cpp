/*
 * Adapts polynomial and B-spline curve records to the curve interface, with the record id as the
 * only link to the data. Evaluation statuses are inverted to 1 for success, and parameters pass
 * through geomRecordValue or checkedGeomValue. Span indices and counts are returned exactly as the
 * record layer gives them, so callers see its failure codes too; isRational is the exception.
 */
#include "reader/entities/c5_geom_spline_curves.h"

#include "reader/cgm/cgm_bspline_curve_records.h"
#include "reader/cgm/cgm_polynomial_curve_records.h"
#include "reader/entities/c5_geom_values.h"

CC5GeomPolynomialCurve::CC5GeomPolynomialCurve(int32_t record, CC5Entity* parent) : CC5GeomCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomPolynomialCurve::getType() const
{
    return kCgmTypePolynomialCurve;
}

int CC5GeomPolynomialCurve::evalPoint(double t, double P[3], double D1[3], double D2[3])
{
    return evalPolynomialCurve(getId(), t, P, D1, D2) == 0 ? 1 : 0;
}

int CC5GeomPolynomialCurve::getSpanCount()
{
    return getPolynomialCurveSpanCount(getId());
}

double CC5GeomPolynomialCurve::getStartParam()
{
    return geomRecordValue(getPolynomialCurveStartParam, getId());
}

double CC5GeomPolynomialCurve::getEndParam()
{
    return geomRecordValue(getPolynomialCurveEndParam, getId());
}

int CC5GeomPolynomialCurve::findSpan(double t, double* localT)
{
    // Gives two results: the span as return value and the position within it through localT.
    return findPolynomialCurveSpan(getId(), t, localT);
}

double CC5GeomPolynomialCurve::spanToCurveParam(double localT, int span)
{
    // The record function returns the parameter itself and no status, hence checkedGeomValue. Keep
    // the argument order: swapping the double and the int would still compile and silently
    // truncate localT.
    return checkedGeomValue(spanToPolynomialCurveParam(getId(), localT, span));
}

int CC5GeomPolynomialCurve::mapSpanIndex(int spanNumber)
{
    return mapPolynomialCurveSpanIndex(getId(), spanNumber);
}

int CC5GeomPolynomialCurve::getDegree()
{
    return getPolynomialCurveDegree(getId());
}

CC5GeomBSplineCurve::CC5GeomBSplineCurve(int32_t record, CC5Entity* parent) : CC5GeomCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomBSplineCurve::getType() const
{
    return kCgmTypeBSplineCurve;
}

int CC5GeomBSplineCurve::evalPoint(double t, double P[3], double D1[3], double D2[3])
{
    // t goes to the record unconverted, because this curve's parameter is the stored one.
    return evalBSplineCurve(getId(), t, P, D1, D2) == 0 ? 1 : 0;
}

int CC5GeomBSplineCurve::getSpanCount()
{
    return getBSplineCurveSpanCount(getId());
}

double CC5GeomBSplineCurve::getStartParam()
{
    return geomRecordValue(getBSplineCurveStartParam, getId());
}

double CC5GeomBSplineCurve::getEndParam()
{
    return geomRecordValue(getBSplineCurveEndParam, getId());
}

int CC5GeomBSplineCurve::findSpan(double t, double* localT)
{
    return findBSplineCurveSpan(getId(), t, localT);
}

double CC5GeomBSplineCurve::spanToCurveParam(double localT, int span)
{
    return checkedGeomValue(spanToBSplineCurveParam(getId(), localT, span));
}

int CC5GeomBSplineCurve::mapSpanIndex(int spanNumber)
{
    return mapBSplineCurveSpanIndex(getId(), spanNumber);
}

int CC5GeomBSplineCurve::getDegree()
{
    return getBSplineCurveDegree(getId());
}

int CC5GeomBSplineCurve::getKnotCount()
{
    // Not a measure of spans: the knots 0, 0, 0, 0, 1, 1, 1, 1 count as eight but bound a single
    // span.
    return getBSplineCurveKnotCount(getId());
}

int CC5GeomBSplineCurve::getKnots(std::vector<double>& knots)
{
    return getBSplineCurveKnots(getId(), knots);
}

int CC5GeomBSplineCurve::getControlPoints(std::vector<double>& points)
{
    // The return value counts poles, not doubles: four poles fill twelve entries of the vector.
    return getBSplineCurveControlPoints(getId(), points);
}

int CC5GeomBSplineCurve::isRational()
{
    const int32_t flag = isBSplineCurveRational(getId());
    // The flag has three outcomes: 0 means not rational, kNullId means the record gave no answer
    // and also becomes 0, and anything else becomes 1. Testing for nonzero alone would report a
    // failed lookup as rational.
    return flag != 0 && flag != kNullId ? 1 : 0;
}

int CC5GeomBSplineCurve::getWeights(std::vector<double>& weights)
{
    return getBSplineCurveWeights(getId(), weights);
}
