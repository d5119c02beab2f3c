/*
 * Evaluates and bounds straight lines and conic sections in the (u, v) plane of a support surface,
 * reading the coefficients from the record again on each call instead of keeping them. The
 * evalStoredUV methods turn a parameter into a point and two derivatives; the getUVBox methods all
 * create the support, seed a box with the two range ends through startBox, widen it at the
 * interior extremes their curve can have, and write it out. The box must be seeded before it is
 * widened. Record getters report success as 0, while the evaluations and box helpers here report
 * it as 1.
 */
#include "reader/entities/c5_geom_edge_conics.h"

#include <cmath>

#include "reader/cgm/cgm_conic_edge_records.h"
#include "reader/cgm/cgm_line_records.h"
#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/numerics/inverse_hyperbolic.h"
#include "reader/numerics/vector_helpers.h"

namespace {

// Skips a null output, so the evaluators can pass on all three of their results without testing
// which ones the caller wanted.
void setUV(double out[2], double u, double v)
{
    if (!out)
        return;
    out[0] = u;
    out[1] = v;
}

// Starts the box of a curve with its two ends; 0 when the range cannot be
// walked or an end cannot be evaluated.
int startBox(CC5GeomEdgeCurve& curve, CC5GeomSurface& support, double t0, double t1, CC5GeomUVBox& box)
{
    // Tested before any evaluation, so a range with a missing end never reaches the curve.
    if (!isUsableGeomRange(t0, t1))
        return 0;
    double a[2], b[2];
    if (curve.evalUVOn(support, t0, a, nullptr, nullptr) != 1 || curve.evalUVOn(support, t1, b, nullptr, nullptr) != 1)
        return 0;
    // Both ends go in here, which is why the widening helpers below only look strictly inside the
    // range.
    box.start(a, b);
    return 1;
}

// Widens the box's u (coordinate 0) or v (1) with the curve's value at s.
void widenAt(CC5GeomEdgeCurve& curve, CC5GeomSurface& support, double s, int coordinate, CC5GeomUVBox& box)
{
    double uv[2];
    // An extreme that cannot be evaluated leaves the box as it was instead of failing the whole
    // call.
    if (curve.evalUVOn(support, s, uv, nullptr, nullptr) != 1)
        return;
    if (coordinate == 0)
        box.widenU(uv[0]);
    else
        box.widenV(uv[1]);
}

// Widens at every angle phase + k pi strictly between t0 and t1. A range of a
// full turn or more is the whole conic, whose candidates lie within one turn.
void widenAtHalfTurns(CC5GeomEdgeCurve& curve, CC5GeomSurface& support, double t0, double t1, double phase,
                      int coordinate, CC5GeomUVBox& box)
{
    // The cut at one turn loses nothing: t0 + 2 pi is the same point as t0, which startBox has
    // already put in the box.
    const double bound = t1 - t0 >= kGeomTwoPi ? t0 + kGeomTwoPi : t1;
    // The smallest k whose angle lies past t0. With t0 = 0 and phase = pi / 2 the quotient is
    // -0.5, its floor -1 and first 0, so the first candidate is pi / 2 itself.
    const double first = std::floor((t0 - phase) / kGeomPi) + 1;
    // An open range of at most one turn holds no more than two such angles; the third pass leaves
    // room for a first candidate that rounding puts at or before t0.
    for (int n = 0; n < 3; ++n) {
        const double a = phase + (first + n) * kGeomPi;
        if (a >= bound)
            break;
        // Rounding in the division can make the first candidate fall on t0 or just below it,
        // outside the open range.
        if (a > t0)
            widenAt(curve, support, a, coordinate, box);
    }
}

// Widens at a single candidate, for curves whose coordinate has at most one turning point. A NaN
// candidate fails both comparisons and is ignored.
void widenInside(CC5GeomEdgeCurve& curve, CC5GeomSurface& support, double t0, double t1, double s, int coordinate,
                 CC5GeomUVBox& box)
{
    if (t0 < s && s < t1)
        widenAt(curve, support, s, coordinate, box);
}

// A conic's centre, stored inside the support's spans named by the record,
// as a parameter of the support record.
int convertedCenter(CC5GeomSurface& support, int32_t (*center)(int32_t, double*),
                    int32_t (*spans)(int32_t, int32_t*), int32_t record, double C[2])
{
    // The getters come in as function pointers so that circle and ellipse records share this code.
    // local is the centre's position within a span, and span holds the u and v span indices needed
    // to place it on the whole surface.
    double local[2];
    int32_t span[2];
    if (center(record, local) != 0 || spans(record, span) != 0)
        return 0;
    C[0] = support.spanToSurfaceParamU(local[0], span[0]);
    C[1] = support.spanToSurfaceParamV(local[1], span[1]);
    // A span that the support cannot convert shows up as a missing value, and one missing
    // coordinate is enough to refuse the centre.
    return isGeomMissingValue(C[0]) || isGeomMissingValue(C[1]) ? 0 : 1;
}

// For callers without a support at hand: creates the curve's own and converts the centre on it,
// giving 0 when there is no support.
int centerOf(CC5GeomEdgeCurve& curve, int32_t (*center)(int32_t, double*), int32_t (*spans)(int32_t, int32_t*),
             double C[2])
{
    const auto support = curve.createSupportSurface();
    return support ? convertedCenter(*support, center, spans, curve.getId(), C) : 0;
}

// The focal parameter of a parabola, 0 when it is missing (its maps divide by it).
double focalParameter(int32_t record)
{
    // A NaN or infinite value is folded into 0 as well, so callers need only one comparison to
    // detect an unusable parabola.
    double p = 0;
    if (getParabolicEdgeFocalParameter(record, &p) != 0 || !std::isfinite(p))
        return 0;
    return p;
}

}  // namespace

// --- Line --------------------------------------------------------------------

CC5GeomLinearEdge::CC5GeomLinearEdge(int32_t record, CC5Entity* parent) : CC5GeomEdgeCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomLinearEdge::getType() const
{
    return kCgmTypeLinearEdge;
}

// The point is O + t D, so the first derivative is D itself and the second is zero. With O = (1,
// 2), D = (3, 0) and t = 2 the point is (7, 2). The support is not needed, since the origin is
// used as stored.
int CC5GeomLinearEdge::evalStoredUV(CC5GeomSurface&, double t, double uv[2], double duv[2], double d2uv[2])
{
    double O[2], D[2];
    if (getLinearEdgeOrigin(getId(), O) != 0 || getLinearEdgeDirection(getId(), D) != 0)
        return 0;
    setUV(uv, O[0] + t * D[0], O[1] + t * D[1]);
    setUV(duv, D[0], D[1]);
    setUV(d2uv, 0, 0);
    return 1;
}

int CC5GeomLinearEdge::projectPoint(const double Q[3], double* t, double tol)
{
    const auto support = createSupportSurface();
    if (!support || support->getType() != kCgmTypePlane)
        return CC5GeomEdgeCurve::projectPoint(Q, t, tol);
    // On a plane the curve is a straight line: its point at 0 and its tangent.
    double O[3], D[3];
    // Parameter 0 serves only as a base point on the infinite line; it need not lie within the
    // edge's own range.
    if (evalPointOn(*support, 0, O, D, nullptr) != 1)
        return 0;
    const double dd = D[0] * D[0] + D[1] * D[1] + D[2] * D[2];
    // Written as a negated comparison so that a NaN length is refused along with a zero one,
    // before the division below.
    if (!(dd > 0))
        return 0;
    // The foot of the perpendicular, in units of the tangent's length. For O at the origin, D =
    // (2, 0, 0) and Q = (6, 0, 0) it is 12 / 4 = 3, and O + 3 D gives Q back. It is not clamped to
    // the start and end parameters, and t is written even when the distance test then returns 0.
    const double foot = ((Q[0] - O[0]) * D[0] + (Q[1] - O[1]) * D[1] + (Q[2] - O[2]) * D[2]) / dd;
    *t = foot;
    const double F[3] = {O[0] + foot * D[0], O[1] + foot * D[1], O[2] + foot * D[2]};
    return pointDistance(3, F, Q) <= tol ? 1 : 0;
}

double CC5GeomLinearEdge::getStartParam()
{
    return geomRecordValue(getLinearEdgeStartParam, getId());
}

double CC5GeomLinearEdge::getEndParam()
{
    return geomRecordValue(getLinearEdgeEndParam, getId());
}

// Along a line both u and v are linear in t, so their extremes lie at the range ends and the box
// needs no widening after startBox.
int CC5GeomLinearEdge::getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax)
{
    const auto support = createSupportSurface();
    CC5GeomUVBox box;
    if (!support || !startBox(*this, *support, t0, t1, box))
        return 0;
    return box.write(umin, umax, vmin, vmax);
}

int CC5GeomLinearEdge::getOrigin(double O[2])
{
    return geomVectorStatus(getLinearEdgeOrigin(getId(), O));
}

int CC5GeomLinearEdge::getDirection(double D[2])
{
    return geomVectorStatus(getLinearEdgeDirection(getId(), D));
}

// --- Circle ------------------------------------------------------------------

CC5GeomCircularEdge::CC5GeomCircularEdge(int32_t record, CC5Entity* parent) : CC5GeomEdgeCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomCircularEdge::getType() const
{
    return kCgmTypeCircularEdge;
}

// The angle t is in radians from the u axis. The second derivative is the offset from the centre
// negated: for r = 2 and t = pi / 2 the offset is (0, 2), the first derivative (-2, 0) and the
// second (0, -2).
int CC5GeomCircularEdge::evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2],
                                      double d2uv[2])
{
    double C[2], r = 0;
    if (!convertedCenter(support, getCircularEdgeCenter, getCircularEdgePatchIndices, getId(), C) ||
        getCircularEdgeRadius(getId(), &r) != 0)
        return 0;
    const double c = r * std::cos(t);
    const double s = r * std::sin(t);
    setUV(uv, C[0] + c, C[1] + s);
    setUV(duv, -s, c);
    setUV(d2uv, -c, -s);
    return 1;
}

double CC5GeomCircularEdge::mapParameter(double t, int)
{
    return checkedGeomValue(circularEdgeParamToRecordParam(getId(), t));
}

double CC5GeomCircularEdge::unmapParameter(double t, int)
{
    return checkedGeomValue(recordParamToCircularEdgeParam(getId(), t));
}

// Returned without passing through unmapParameter; the same value serves as the start angle.
double CC5GeomCircularEdge::getStartParam()
{
    return geomRecordValue(getCircularEdgeStartParam, getId());
}

double CC5GeomCircularEdge::getEndParam()
{
    return geomRecordValue(getCircularEdgeEndParam, getId());
}

int CC5GeomCircularEdge::getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax)
{
    const auto support = createSupportSurface();
    CC5GeomUVBox box;
    if (!support || !startBox(*this, *support, t0, t1, box))
        return 0;
    // u = Cu + r cos t turns where sin t = 0, at multiples of pi, and v a quarter turn later. Over
    // [0, pi] no u candidate lies strictly inside and v is widened at pi / 2, so the box runs from
    // Cu - r to Cu + r and from Cv to Cv + r.
    widenAtHalfTurns(*this, *support, t0, t1, 0, 0, box);
    widenAtHalfTurns(*this, *support, t0, t1, kGeomPi / 2, 1, box);
    return box.write(umin, umax, vmin, vmax);
}

int CC5GeomCircularEdge::getCenter(double C[2])
{
    return centerOf(*this, getCircularEdgeCenter, getCircularEdgePatchIndices, C);
}

double CC5GeomCircularEdge::getRadius()
{
    return geomRecordValue(getCircularEdgeRadius, getId());
}

// --- Ellipse -----------------------------------------------------------------

CC5GeomEllipticalEdge::CC5GeomEllipticalEdge(int32_t record, CC5Entity* parent) : CC5GeomEdgeCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomEllipticalEdge::getType() const
{
    return kCgmTypeEllipticalEdge;
}

// Takes the point (a cos t, b sin t) of an axis-aligned ellipse, turns it by the angle w and adds
// the centre. So t is the ellipse's parameter, not the polar angle of the point. With a = 3, b =
// 1, w = pi / 2 and t = 0 the offset is (0, 3).
int CC5GeomEllipticalEdge::evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2],
                                        double d2uv[2])
{
    double C[2], a = 0, b = 0, w = 0;
    if (!convertedCenter(support, getEllipticalEdgeCenter, getEllipticalEdgePatchIndices, getId(), C) ||
        getEllipticalEdgeMajorRadius(getId(), &a) != 0 || getEllipticalEdgeMinorRadius(getId(), &b) != 0 ||
        getEllipticalEdgeAxisAngle(getId(), &w) != 0)
        return 0;
    const double cs = std::cos(t), sn = std::sin(t), cw = std::cos(w), sw = std::sin(w);
    const double du = a * cs * cw - b * sn * sw;
    const double dv = a * cs * sw + b * sn * cw;
    setUV(uv, C[0] + du, C[1] + dv);
    setUV(duv, -a * sn * cw - b * cs * sw, -a * sn * sw + b * cs * cw);
    // Differentiating sine and cosine twice only changes their sign, so the offset from the centre
    // is reused.
    setUV(d2uv, -du, -dv);
    return 1;
}

double CC5GeomEllipticalEdge::mapParameter(double t, int)
{
    return checkedGeomValue(ellipticalEdgeParamToRecordParam(getId(), t));
}

double CC5GeomEllipticalEdge::unmapParameter(double t, int)
{
    return checkedGeomValue(recordParamToEllipticalEdgeParam(getId(), t));
}

double CC5GeomEllipticalEdge::getStartParam()
{
    return geomRecordValue(getEllipticalEdgeStartParam, getId());
}

double CC5GeomEllipticalEdge::getEndParam()
{
    return geomRecordValue(getEllipticalEdgeEndParam, getId());
}

int CC5GeomEllipticalEdge::getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax)
{
    const auto support = createSupportSurface();
    CC5GeomUVBox box;
    if (!support || !startBox(*this, *support, t0, t1, box))
        return 0;
    const double a = getSemiAxisX(), b = getSemiAxisY(), w = getRotationAngle();
    // The phases solve for a zero derivative: du/dt = 0 gives tan t = -b sin w / (a cos w), and
    // dv/dt = 0 gives tan t = b cos w / (a sin w). atan2 copes with a zero denominator: at w = 0
    // the phases are 0 and pi / 2, as for a circle. The other solutions are half turns away, which
    // the helper steps through.
    widenAtHalfTurns(*this, *support, t0, t1, std::atan2(-b * std::sin(w), a * std::cos(w)), 0, box);
    widenAtHalfTurns(*this, *support, t0, t1, std::atan2(b * std::cos(w), a * std::sin(w)), 1, box);
    return box.write(umin, umax, vmin, vmax);
}

int CC5GeomEllipticalEdge::getCenter(double C[2])
{
    return centerOf(*this, getEllipticalEdgeCenter, getEllipticalEdgePatchIndices, C);
}

double CC5GeomEllipticalEdge::getSemiAxisX()
{
    return geomRecordValue(getEllipticalEdgeMajorRadius, getId());
}

double CC5GeomEllipticalEdge::getSemiAxisY()
{
    return geomRecordValue(getEllipticalEdgeMinorRadius, getId());
}

double CC5GeomEllipticalEdge::getRotationAngle()
{
    return geomRecordValue(getEllipticalEdgeAxisAngle, getId());
}

// --- Parabola ----------------------------------------------------------------

CC5GeomParabolicEdge::CC5GeomParabolicEdge(int32_t record, CC5Entity* parent) : CC5GeomEdgeCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomParabolicEdge::getType() const
{
    return kCgmTypeParabolicEdge;
}

// t is the coordinate along Y, and the coordinate along X is t * t / (2 p). For p = 2 and t = 4
// the point is O + 4 X + 4 Y and the first derivative 2 X + Y; the second derivative X / p does
// not depend on t.
int CC5GeomParabolicEdge::evalStoredUV(CC5GeomSurface&, double t, double uv[2], double duv[2], double d2uv[2])
{
    double O[2], X[2], Y[2];
    const double p = focalParameter(getId());
    if (p == 0 || getParabolicEdgeVertex(getId(), O) != 0 || getParabolicEdgeXAxis(getId(), X) != 0 ||
        getParabolicEdgeYAxis(getId(), Y) != 0)
        return 0;
    const double x = t * t / (2 * p);
    setUV(uv, O[0] + x * X[0] + t * Y[0], O[1] + x * X[1] + t * Y[1]);
    setUV(duv, t / p * X[0] + Y[0], t / p * X[1] + Y[1]);
    setUV(d2uv, X[0] / p, X[1] / p);
    return 1;
}

double CC5GeomParabolicEdge::mapParameter(double t, int)
{
    // Tested first because the conversion has no usable result without p; the caller gets the
    // missing value instead.
    if (focalParameter(getId()) == 0)
        return kGeomMissingValue;
    return checkedGeomValue(parabolicEdgeParamToRecordParam(getId(), t));
}

double CC5GeomParabolicEdge::unmapParameter(double t, int)
{
    if (focalParameter(getId()) == 0)
        return kGeomMissingValue;
    return checkedGeomValue(recordParamToParabolicEdgeParam(getId(), t));
}

double CC5GeomParabolicEdge::getStartParam()
{
    // Without a usable p both range ends are reported missing, so discretisation and the closure
    // tests refuse the range before they evaluate anything.
    if (focalParameter(getId()) == 0)
        return kGeomMissingValue;
    return geomRecordValue(getParabolicEdgeStartParam, getId());
}

double CC5GeomParabolicEdge::getEndParam()
{
    if (focalParameter(getId()) == 0)
        return kGeomMissingValue;
    return geomRecordValue(getParabolicEdgeEndParam, getId());
}

int CC5GeomParabolicEdge::getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax)
{
    const auto support = createSupportSurface();
    CC5GeomUVBox box;
    if (!support || !startBox(*this, *support, t0, t1, box))
        return 0;
    double X[2], Y[2];
    // The statuses are not looked at here; evalStoredUV reads the same two axes and fails without
    // them.
    getParabolicEdgeXAxis(getId(), X);
    getParabolicEdgeYAxis(getId(), Y);
    const double p = focalParameter(getId());
    // Coordinate c has the derivative t / p * X[c] + Y[c], which vanishes only at t = -p Y[c] /
    // X[c]. When X[c] is practically zero the coordinate is linear in t and its ends suffice. For
    // p = 2, X = (1, 0), Y = (0, 1) over [-2, 4], u offsets are 1 and 4 at the ends and the
    // candidate t = 0 lowers the minimum to 0.
    for (int c = 0; c < 2; ++c)
        if (std::fabs(X[c]) > 1e-100)
            widenInside(*this, *support, t0, t1, -(p / X[c]) * Y[c], c, box);
    return box.write(umin, umax, vmin, vmax);
}

int CC5GeomParabolicEdge::getOrigin(double O[2])
{
    return geomVectorStatus(getParabolicEdgeVertex(getId(), O));
}

int CC5GeomParabolicEdge::getXAxis(double X[2])
{
    return geomVectorStatus(getParabolicEdgeXAxis(getId(), X));
}

int CC5GeomParabolicEdge::getYAxis(double Y[2])
{
    return geomVectorStatus(getParabolicEdgeYAxis(getId(), Y));
}

double CC5GeomParabolicEdge::getFocalParam()
{
    return geomRecordValue(getParabolicEdgeFocalParameter, getId());
}

// --- Hyperbola ---------------------------------------------------------------

CC5GeomHyperbolicEdge::CC5GeomHyperbolicEdge(int32_t record, CC5Entity* parent) : CC5GeomEdgeCurve(record, parent)
{
    createExportEntity();
}

int CC5GeomHyperbolicEdge::getType() const
{
    return kCgmTypeHyperbolicEdge;
}

// The point is C + a cosh t X + b sinh t Y, which follows one branch only, since cosh never
// changes sign. At t = 0 it is the vertex C + a X with the tangent b Y.
int CC5GeomHyperbolicEdge::evalStoredUV(CC5GeomSurface&, double t, double uv[2], double duv[2], double d2uv[2])
{
    double C[2], X[2], Y[2], a = 0, b = 0;
    if (getHyperbolicEdgeCenter(getId(), C) != 0 || getHyperbolicEdgeXAxis(getId(), X) != 0 ||
        getHyperbolicEdgeYAxis(getId(), Y) != 0 || getHyperbolicEdgeSemiAxis(getId(), &a) != 0 ||
        getHyperbolicEdgeSemiImagAxis(getId(), &b) != 0)
        return 0;
    const double ch = std::cosh(t), sh = std::sinh(t);
    // Kept apart from the centre because cosh and sinh are their own second derivatives: this
    // offset, with its sign unchanged, is also d2uv.
    const double even[2] = {a * ch * X[0] + b * sh * Y[0], a * ch * X[1] + b * sh * Y[1]};
    setUV(uv, C[0] + even[0], C[1] + even[1]);
    setUV(duv, a * sh * X[0] + b * ch * Y[0], a * sh * X[1] + b * ch * Y[1]);
    setUV(d2uv, even[0], even[1]);
    return 1;
}

double CC5GeomHyperbolicEdge::mapParameter(double t, int)
{
    return checkedGeomValue(hyperbolicEdgeParamToRecordParam(getId(), t));
}

double CC5GeomHyperbolicEdge::unmapParameter(double t, int)
{
    return checkedGeomValue(recordParamToHyperbolicEdgeParam(getId(), t));
}

double CC5GeomHyperbolicEdge::getStartParam()
{
    return geomRecordValue(getHyperbolicEdgeStartParam, getId());
}

double CC5GeomHyperbolicEdge::getEndParam()
{
    return geomRecordValue(getHyperbolicEdgeEndParam, getId());
}

int CC5GeomHyperbolicEdge::getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax)
{
    const auto support = createSupportSurface();
    CC5GeomUVBox box;
    if (!support || !startBox(*this, *support, t0, t1, box))
        return 0;
    double X[2], Y[2];
    getHyperbolicEdgeXAxis(getId(), X);
    getHyperbolicEdgeYAxis(getId(), Y);
    const double a = getSemiAxisX(), b = getSemiAxisY();
    // A zero derivative needs tanh t = -b Y[c] / (a X[c]), which has a solution only when that
    // ratio is below 1 in size. Comparing squares tests this without dividing, and being strict it
    // also rules out X[c] = 0; otherwise the coordinate has no turning point and the ends suffice.
    // With a = b = 1, X = (0.8, 0.6) and Y = (-0.6, 0.8), u turns at arcTanh(0.75), about 0.973,
    // and v nowhere.
    for (int c = 0; c < 2; ++c)
        if (b * b * Y[c] * Y[c] < a * a * X[c] * X[c])
            widenInside(*this, *support, t0, t1, arcTanh(-(b * Y[c]) / (a * X[c])), c, box);
    return box.write(umin, umax, vmin, vmax);
}

int CC5GeomHyperbolicEdge::getCenter(double C[2])
{
    return geomVectorStatus(getHyperbolicEdgeCenter(getId(), C));
}

int CC5GeomHyperbolicEdge::getXAxis(double X[2])
{
    return geomVectorStatus(getHyperbolicEdgeXAxis(getId(), X));
}

int CC5GeomHyperbolicEdge::getYAxis(double Y[2])
{
    return geomVectorStatus(getHyperbolicEdgeYAxis(getId(), Y));
}

double CC5GeomHyperbolicEdge::getSemiAxisX()
{
    return geomRecordValue(getHyperbolicEdgeSemiAxis, getId());
}

// The semi-axis along Y, the factor of sinh in the evaluation; the curve does not cross that axis.
double CC5GeomHyperbolicEdge::getSemiAxisY()
{
    return geomRecordValue(getHyperbolicEdgeSemiImagAxis, getId());
}
