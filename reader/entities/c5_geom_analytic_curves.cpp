/*
 * Evaluates lines, circular arcs and elliptical arcs from their records, reading the data afresh
 * on each call and caching nothing. A line is origin plus parameter times direction, and both
 * kinds of arc share one conic formula, the circle using its radius twice. The record readers
 * signal success with 0, while evalPoint and projectPoint return 1 for success, so the tests on
 * the readers look inverted. The arcs also convert between their own parameter and that of the
 * record, a step that evaluation does not do itself.
 */
#include "reader/entities/c5_geom_analytic_curves.h"

#include <cmath>

#include "reader/cgm/cgm_arc_records.h"
#include "reader/cgm/cgm_line_records.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/numerics/vector_helpers.h"

namespace {

// P = C + a cos(s) X + b sin(s) Y with its first and second derivative.
void evalConic(const double C[3], const double X[3], const double Y[3], double a, double b, double s, double P[3],
               double D1[3], double D2[3])
{
    const double c = std::cos(s);
    const double n = std::sin(s);
    for (int k = 0; k < 3; ++k) {
        // The offset from the centre is kept apart because the second derivative is exactly its
        // negative. With a = 2, b = 1 and s = 0, P is C + 2X, D1 is Y and D2 is -2X.
        const double radial = a * c * X[k] + b * n * Y[k];
        // Each output may be null, so a caller can ask for the point or a derivative alone.
        if (P)
            P[k] = C[k] + radial;
        if (D1)
            D1[k] = b * c * Y[k] - a * n * X[k];
        if (D2)
            D2[k] = -radial;
    }
}

}  // namespace

CC5GeomLine::CC5GeomLine(int32_t record, CC5Entity* parent) : CC5GeomCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomLine::getType() const
{
    return kCgmTypeLine;
}

int CC5GeomLine::evalPoint(double t, double P[3], double D1[3], double D2[3])
{
    double O[3], D[3];
    // If either reading fails, 0 is returned before any output has been written.
    if (getLineOrigin(getId(), O) != 0 || getLineDirection(getId(), D) != 0)
        return 0;
    for (int k = 0; k < 3; ++k) {
        // The direction is used at its stored length, so t counts multiples of it: D = (2, 0, 0)
        // and t = 3 land 6 units from O.
        if (P)
            P[k] = O[k] + t * D[k];
        if (D1)
            D1[k] = D[k];
        if (D2)
            D2[k] = 0;
    }
    return 1;
}

int CC5GeomLine::projectPoint(const double Q[3], double* t, double tol)
{
    double O[3], D[3];
    if (getLineOrigin(getId(), O) != 0 || getLineDirection(getId(), D) != 0)
        return 0;
    const double dd = D[0] * D[0] + D[1] * D[1] + D[2] * D[2];
    // Written as a negation so that a NaN is rejected along with a zero direction, before the
    // division below.
    if (!(dd > 0))
        return 0;
    // Dividing by the squared length gives a parameter on evalPoint's scale. With O at zero, D =
    // (2, 0, 0) and Q = (6, 1, 0), it is 12 / 4 = 3. The line counts as endless: the start and end
    // parameters are not consulted.
    const double foot = ((Q[0] - O[0]) * D[0] + (Q[1] - O[1]) * D[1] + (Q[2] - O[2]) * D[2]) / dd;
    *t = foot;
    const double F[3] = {O[0] + foot * D[0], O[1] + foot * D[1], O[2] + foot * D[2]};
    // The parameter has been stored by now even if the distance exceeds tol, so the return value
    // alone tells whether Q lies on the line. In the example above the foot is (6, 0, 0), at
    // distance 1, which passes for a tol of 1 or more.
    return pointDistance(3, F, Q) <= tol ? 1 : 0;
}

double CC5GeomLine::getStartParam()
{
    return geomRecordValue(getLineStartParam, getId());
}

double CC5GeomLine::getEndParam()
{
    return geomRecordValue(getLineEndParam, getId());
}

int CC5GeomLine::getOrigin(double O[3])
{
    return geomVectorStatus(getLineOrigin(getId(), O));
}

int CC5GeomLine::getDirection(double D[3])
{
    return geomVectorStatus(getLineDirection(getId(), D));
}

CC5GeomCircularArc::CC5GeomCircularArc(int32_t record, CC5Entity* parent) : CC5GeomCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomCircularArc::getType() const
{
    return kCgmTypeCircularArc;
}

int CC5GeomCircularArc::evalPoint(double t, double P[3], double D1[3], double D2[3])
{
    double C[3], X[3], Y[3], r = 0;
    // The readings stop at the first failure, and the outputs are then left untouched.
    if (getCircularArcCenter(getId(), C) != 0 || getCircularArcXAxis(getId(), X) != 0 ||
        getCircularArcYAxis(getId(), Y) != 0 || getCircularArcRadius(getId(), &r) != 0)
        return 0;
    // The parameter goes straight into cosine and sine, so it is an angle in radians measured from
    // X towards Y.
    evalConic(C, X, Y, r, r, t, P, D1, D2);
    return 1;
}

double CC5GeomCircularArc::mapParameter(double t, int)
{
    // evalPoint does not apply this conversion, so a record parameter has to go through
    // unmapParameter first. The integer argument is ignored.
    return checkedGeomValue(circularArcParamToRecordParam(getId(), t));
}

double CC5GeomCircularArc::unmapParameter(double t, int)
{
    return checkedGeomValue(recordParamToCircularArcParam(getId(), t));
}

double CC5GeomCircularArc::getStartParam()
{
    return geomRecordValue(getCircularArcStartParam, getId());
}

double CC5GeomCircularArc::getEndParam()
{
    return geomRecordValue(getCircularArcEndParam, getId());
}

int CC5GeomCircularArc::getCenter(double C[3])
{
    return geomVectorStatus(getCircularArcCenter(getId(), C));
}

int CC5GeomCircularArc::getXAxis(double X[3])
{
    return geomVectorStatus(getCircularArcXAxis(getId(), X));
}

int CC5GeomCircularArc::getYAxis(double Y[3])
{
    return geomVectorStatus(getCircularArcYAxis(getId(), Y));
}

double CC5GeomCircularArc::getRadius()
{
    return geomRecordValue(getCircularArcRadius, getId());
}

CC5GeomEllipticalArc::CC5GeomEllipticalArc(int32_t record, CC5Entity* parent) : CC5GeomCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomEllipticalArc::getType() const
{
    return kCgmTypeEllipticalArc;
}

int CC5GeomEllipticalArc::evalPoint(double t, double P[3], double D1[3], double D2[3])
{
    double C[3], X[3], Y[3], a = 0, b = 0;
    if (getEllipticalArcCenter(getId(), C) != 0 || getEllipticalArcXAxis(getId(), X) != 0 ||
        getEllipticalArcYAxis(getId(), Y) != 0 || getEllipticalArcMajorRadius(getId(), &a) != 0 ||
        getEllipticalArcMinorRadius(getId(), &b) != 0)
        return 0;
    // The first radius belongs to X and the second to Y: with a = 3, b = 2 and t at a quarter
    // turn, P is C + 2Y. For unequal radii t is therefore not the polar angle of the point, except
    // on the axes.
    evalConic(C, X, Y, a, b, t, P, D1, D2);
    return 1;
}

double CC5GeomEllipticalArc::mapParameter(double t, int)
{
    // The elliptical arc has its own pair of conversions, which must not be swapped with those of
    // the circular arc.
    return checkedGeomValue(ellipticalArcParamToRecordParam(getId(), t));
}

double CC5GeomEllipticalArc::unmapParameter(double t, int)
{
    return checkedGeomValue(recordParamToEllipticalArcParam(getId(), t));
}

double CC5GeomEllipticalArc::getStartParam()
{
    return geomRecordValue(getEllipticalArcStartParam, getId());
}

double CC5GeomEllipticalArc::getEndParam()
{
    return geomRecordValue(getEllipticalArcEndParam, getId());
}

int CC5GeomEllipticalArc::getCenter(double C[3])
{
    return geomVectorStatus(getEllipticalArcCenter(getId(), C));
}

int CC5GeomEllipticalArc::getXAxis(double X[3])
{
    return geomVectorStatus(getEllipticalArcXAxis(getId(), X));
}

int CC5GeomEllipticalArc::getYAxis(double Y[3])
{
    return geomVectorStatus(getEllipticalArcYAxis(getId(), Y));
}

double CC5GeomEllipticalArc::getSemiAxisX()
{
    // The major radius is the one evalPoint scales X with; nothing here checks that it is the
    // larger of the two.
    return geomRecordValue(getEllipticalArcMajorRadius, getId());
}

double CC5GeomEllipticalArc::getSemiAxisY()
{
    return geomRecordValue(getEllipticalArcMinorRadius, getId());
}
