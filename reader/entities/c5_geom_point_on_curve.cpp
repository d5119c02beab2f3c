/*
 * Finds a point's place on its basis curve and evaluates the curve there. getParameter turns the
 * stored span number and local value into the curve's own parameter, which the coordinates, the
 * mapped parameter and the interval all start from. The last two convert it back to the stored
 * parameter, because the record's map works in that one. No curve is kept between calls, so
 * failures are reported per query, as the missing value or as 0.
 */
#include "reader/entities/c5_geom_point_on_curve.h"

#include <utility>

#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_pending_services.h"
#include "reader/cgm/cgm_param_map_records.h"

CC5GeomPointOnCurve::CC5GeomPointOnCurve(int32_t record, CC5Entity* parent) : CC5PointBaseEntity(record, parent)
{
    createExportEntity();
}

std::unique_ptr<CC5GeomCurve> CC5GeomPointOnCurve::createBasisCurve()
{
    const int32_t curve = getBasisCurveRecord(getId());
    if (curve == kNullId)
        return nullptr;
    CC5GeomFactory factory;
    return factory.createCurve(getBasisCurveType(getId()), curve, nullptr);
}

double CC5GeomPointOnCurve::getParameter()
{
    double local = 0;
    // The return value is the stored span number and local the position inside that span; neither
    // is a curve parameter yet.
    const int32_t spanNumber = getPointOnCurveParam(getId(), &local);
    if (spanNumber == kNullId)
        return kGeomMissingValue;
    std::unique_ptr<CC5GeomCurve> curve = createBasisCurve();
    if (!curve)
        return kGeomMissingValue;
    // The order matters: stored number to span index, index and local value to stored parameter,
    // then stored to own parameter.
    const int span = curve->mapSpanIndex(spanNumber);
    return curve->unmapParameter(curve->spanToCurveParam(local, span), 0);
}

double CC5GeomPointOnCurve::getMappedParameter()
{
    const double p = getParameter();
    std::unique_ptr<CC5GeomCurve> curve = createBasisCurve();
    if (!curve || isGeomMissingValue(p))
        return kGeomMissingValue;
    double mapped = 0;
    if (evalPointOnCurveParamMap(getId(), curve->mapParameter(p, 0), &mapped) != 0)
        return kGeomMissingValue;
    return checkedGeomValue(mapped);
}

int CC5GeomPointOnCurve::getParameterInterval(double* lo, double* hi)
{
    const double p = getParameter();
    std::unique_ptr<CC5GeomCurve> curve = createBasisCurve();
    // Without basis curve or interval nothing is known: the edges' projection
    // over the interval relies on this failing.
    if (!curve || isGeomMissingValue(p))
        return 0;
    double low = 0;
    double high = 0;
    if (getPointOnCurveParamMapInterval(getId(), curve->mapParameter(p, 0), &low, &high) != 0)
        return 0;
    // An interval read as 5 to 2 is handed out as 2 to 5. The caller's variables are written only
    // on success.
    if (low > high)
        std::swap(low, high);
    *lo = low;
    *hi = high;
    return 1;
}

double CC5GeomPointOnCurve::getTolerance()
{
    // The call's status is ignored because the preset default stands whenever the call leaves
    // tolerance unwritten.
    double tolerance = kDefaultPointTolerance;
    getPointOnCurveTolerance(getId(), &tolerance);
    return tolerance;
}

int CC5GeomPointOnCurve::getCoordinates(double xyz[3])
{
    std::unique_ptr<CC5GeomCurve> curve = createBasisCurve();
    if (!curve)
        return 0;
    // A record without entry has no place on its curve: evaluating at the
    // missing value would hand out a point far beyond any model.
    const double parameter = getParameter();
    if (isGeomMissingValue(parameter))
        return 0;
    // Null derivative pointers ask for the position alone, and any status other than 1 is folded
    // into 0.
    return curve->evalPoint(parameter, xyz, nullptr, nullptr) == 1 ? 1 : 0;
}

int CC5GeomPointOnCurve::getColor(int rgb[3])
{
    return pointMemberColor(*this, rgb);
}

int CC5GeomPointOnCurve::getLayer()
{
    return pointMemberLayer(*this);
}
