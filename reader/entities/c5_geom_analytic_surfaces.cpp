/*
 * Evaluates planes, cylinders, cones, spheres and tori from their stored records, and reads their
 * limits, frames and sizes. Each curved surface's evalPoint reads the record anew through getId(),
 * fills a LocalDerivs in a frame whose third axis is the axis of symmetry, and has placeInFrame
 * carry the result into space; the plane needs no angles and is summed directly. evalPoint takes
 * unscaled parameters, so a value taken from a record must go through unmapU and unmapV first. No
 * record value is kept between calls. A failed read makes evalPoint answer 0, success makes it 1.
 */
#include "reader/entities/c5_geom_analytic_surfaces.h"

#include <cmath>

#include "reader/cgm/cgm_conical_surface_records.h"
#include "reader/cgm/cgm_cylindrical_surface_records.h"
#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/cgm/cgm_spherical_surface_records.h"
#include "reader/cgm/cgm_toroidal_surface_records.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/numerics/transform_matrix.h"
#include "reader/numerics/vector_helpers.h"

namespace {

// A finite bound for a surface that has none. The numbers are parameter values, so they are
// lengths only where the plane's U and V axes have unit length.
constexpr double kPlaneExtent = 1e6;

// A point and its five partial derivatives in the surface's local frame.
struct LocalDerivs {
    // The zeros matter: evaluators skip whatever vanishes on their surface, such as Duv and Dvv on
    // a cylinder or Dvv on a cone, and placeInFrame reads those members all the same.
    double P[3] = {0, 0, 0};
    double Du[3] = {0, 0, 0};
    double Dv[3] = {0, 0, 0};
    double Duu[3] = {0, 0, 0};
    double Duv[3] = {0, 0, 0};
    double Dvv[3] = {0, 0, 0};
};

// A null out means the caller does not want this derivative. The value is copied before the
// transform because the frame works in place and the local one is const.
void placeVector(const CUtMatrix4x4& frame, const double local[3], double out[3])
{
    if (!out)
        return;
    out[0] = local[0];
    out[1] = local[1];
    out[2] = local[2];
    frame.transformVector(out);
}

// Places the local values at O + a X + b Y + c Z; derivatives take no origin.
int placeInFrame(const double O[3], const double X[3], const double Y[3], const double Z[3], const LocalDerivs& d,
                 double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3], double Dvv[3])
{
    // One frame serves the point and all five derivatives, which keeps them consistent. P is
    // optional just like the derivatives.
    const CUtMatrix4x4 frame = CUtMatrix4x4::fromAxisColumnsAndOrigin(X, Y, Z, O);
    if (P) {
        P[0] = d.P[0];
        P[1] = d.P[1];
        P[2] = d.P[2];
        frame.transformPoint(P);
    }
    placeVector(frame, d.Du, Du);
    placeVector(frame, d.Dv, Dv);
    placeVector(frame, d.Duu, Duu);
    placeVector(frame, d.Duv, Duv);
    placeVector(frame, d.Dvv, Dvv);
    return 1;
}

// Writes s E(u) + c Z into out, with E(u) = (cos u, sin u, 0).
void radialAndAxial(double u, double s, double c, double out[3])
{
    // On a surface of revolution s is the distance from the axis and c the height along it. Since
    // E''(u) = -E(u), the same helper gives Duu with a negated s and no height. With u = pi/2, s =
    // 5 and c = 3 it writes (0, 5, 3), up to rounding.
    out[0] = s * std::cos(u);
    out[1] = s * std::sin(u);
    out[2] = c;
}

// Writes s E'(u), with E'(u) = (-sin u, cos u, 0).
void tangential(double u, double s, double out[3])
{
    // Serves both Du and Duv, which differentiate E once in u. The height does not depend on u,
    // hence the plain 0. With u = 0 and s = 5 the result points along Y with length 5.
    out[0] = -s * std::sin(u);
    out[1] = s * std::cos(u);
    out[2] = 0;
}

using FrameGetter = int32_t (*)(int32_t, double*);

// The getters are passed in so that cone, sphere and torus share one test. A failed read also
// answers 0, so the caller cannot tell an unreadable axis from a negative result.
int handedness(int32_t record, FrameGetter x, FrameGetter y, FrameGetter z)
{
    double X[3], Y[3], Z[3];
    // The arrays start uninitialised, so all three reads must succeed before the triple is tested.
    if (x(record, X) != 0 || y(record, Y) != 0 || z(record, Z) != 0)
        return 0;
    return isRightHandedTriple(X, Y, Z);
}

}  // namespace

// --- Plane -------------------------------------------------------------------

CC5GeomPlanarSurface::CC5GeomPlanarSurface(int32_t record, CC5Entity* parent) : CC5GeomSurface(record, parent)
{
    // Runs in this constructor's body, not the base's, so a virtual call made from it already
    // reaches this class's overrides. The other four surfaces do the same.
    createExportEntity();
}

int CC5GeomPlanarSurface::getType() const
{
    return kCgmTypePlane;
}

// Goes from the wrapper's u to the record's; unmapU is the way back. The order is ignored, so a
// derivative is converted exactly like a position, which is right for a pure scaling.
double CC5GeomPlanarSurface::mapU(double u, int)
{
    return checkedGeomValue(planarSurfaceUToRecordU(getId(), u));
}

double CC5GeomPlanarSurface::unmapU(double u, int)
{
    return checkedGeomValue(recordUToPlanarSurfaceU(getId(), u));
}

double CC5GeomPlanarSurface::mapV(double v, int)
{
    return checkedGeomValue(planarSurfaceVToRecordV(getId(), v));
}

double CC5GeomPlanarSurface::unmapV(double v, int)
{
    return checkedGeomValue(recordVToPlanarSurfaceV(getId(), v));
}

// P = O + u U + v V, with the axes used as they are read and not normalised. With O = (1, 0, 0), U
// = (2, 0, 0), V = (0, 1, 0), u = 3 and v = 4 the point is (7, 4, 0), and Du is (2, 0, 0).
int CC5GeomPlanarSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                    double Duv[3], double Dvv[3])
{
    double O[3], U[3], V[3];
    // The getters report 0 on success, the reverse of this method's own result. All reads come
    // before the first write, so a failure leaves the caller's arrays untouched.
    if (getPlanarSurfaceOrigin(getId(), O) != 0 || getPlanarSurfaceUAxis(getId(), U) != 0 ||
        getPlanarSurfaceVAxis(getId(), V) != 0)
        return 0;
    for (int k = 0; k < 3; ++k) {
        if (P)
            P[k] = O[k] + u * U[k] + v * V[k];
        if (Du)
            Du[k] = U[k];
        if (Dv)
            Dv[k] = V[k];
        // The point is linear in u and v, so the second derivatives vanish, but they are still
        // written: the caller's array may hold anything.
        if (Duu)
            Duu[k] = 0;
        if (Duv)
            Duv[k] = 0;
        if (Dvv)
            Dvv[k] = 0;
    }
    return 1;
}

double CC5GeomPlanarSurface::getUMin()
{
    return -kPlaneExtent;
}

double CC5GeomPlanarSurface::getUMax()
{
    return kPlaneExtent;
}

double CC5GeomPlanarSurface::getVMin()
{
    return -kPlaneExtent;
}

double CC5GeomPlanarSurface::getVMax()
{
    return kPlaneExtent;
}

// Only an exact 1 counts as scaled; any other answer from the record layer, an error code
// included, comes out as 0.
int CC5GeomPlanarSurface::isParamScaled()
{
    return isPlanarSurfaceParamScaled(getId()) == 1 ? 1 : 0;
}

// The getter's raw status, 0 on success, is not returned directly but goes through
// geomVectorStatus, as in all the vector getters of these surfaces.
int CC5GeomPlanarSurface::getOrigin(double O[3])
{
    return geomVectorStatus(getPlanarSurfaceOrigin(getId(), O));
}

int CC5GeomPlanarSurface::getUDirection(double U[3])
{
    return geomVectorStatus(getPlanarSurfaceUAxis(getId(), U));
}

int CC5GeomPlanarSurface::getVDirection(double V[3])
{
    return geomVectorStatus(getPlanarSurfaceVAxis(getId(), V));
}

// Takes a difference of parameters, not a position, so the origin plays no part: d = (1, 0) stands
// for the U axis.
int CC5GeomPlanarSurface::evalDirection(const double d[2], double out[3])
{
    return geomVectorStatus(evalPlanarSurfaceDirection(getId(), d, out));
}

// --- Cylinder ----------------------------------------------------------------

CC5GeomCylindricalSurface::CC5GeomCylindricalSurface(int32_t record, CC5Entity* parent)
    : CC5GeomSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomCylindricalSurface::getType() const
{
    return kCgmTypeCylinder;
}

// u is the angle and v the height, each with a conversion of its own. Neither looks at the order.
double CC5GeomCylindricalSurface::mapU(double u, int)
{
    return checkedGeomValue(cylindricalSurfaceUToRecordU(getId(), u));
}

double CC5GeomCylindricalSurface::unmapU(double u, int)
{
    return checkedGeomValue(recordUToCylindricalSurfaceU(getId(), u));
}

double CC5GeomCylindricalSurface::mapV(double v, int)
{
    return checkedGeomValue(cylindricalSurfaceVToRecordV(getId(), v));
}

double CC5GeomCylindricalSurface::unmapV(double v, int)
{
    return checkedGeomValue(recordVToCylindricalSurfaceV(getId(), v));
}

// P = O + r E(u) + v Z. Z comes from X cross Y, so the frame follows the right-hand rule by
// construction, and Z has unit length only if X and Y are perpendicular unit vectors.
int CC5GeomCylindricalSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                         double Duv[3], double Dvv[3])
{
    double O[3], X[3], Y[3], Z[3], r = 0;
    if (getCylindricalSurfaceOrigin(getId(), O) != 0 || getCylindricalSurfaceXAxis(getId(), X) != 0 ||
        getCylindricalSurfaceYAxis(getId(), Y) != 0 || getCylindricalSurfaceRadius(getId(), &r) != 0)
        return 0;
    // The axis is not stored.
    crossProduct(X, Y, Z);
    LocalDerivs d;
    // With r = 5, u = 0 and v = 3 the local point is (5, 0, 3), that is 5 along X and 3 up the
    // axis.
    radialAndAxial(u, r, v, d.P);
    tangential(u, r, d.Du);
    // The height grows one for one with v, so Dv is Z itself. Nothing else depends on v, and Duv
    // and Dvv keep their initial zeros.
    d.Dv[2] = 1;
    radialAndAxial(u, -r, 0, d.Duu);
    return placeInFrame(O, X, Y, Z, d, P, Du, Dv, Duu, Duv, Dvv);
}

// The getter itself is handed over, since it returns a status and writes its value through a
// pointer; geomRecordValue makes a single return value of the two. All limits and radii read from
// records take this route.
double CC5GeomCylindricalSurface::getUMin()
{
    return geomRecordValue(getCylindricalSurfaceUMin, getId());
}

double CC5GeomCylindricalSurface::getUMax()
{
    return geomRecordValue(getCylindricalSurfaceUMax, getId());
}

double CC5GeomCylindricalSurface::getVMin()
{
    return geomRecordValue(getCylindricalSurfaceVMin, getId());
}

double CC5GeomCylindricalSurface::getVMax()
{
    return geomRecordValue(getCylindricalSurfaceVMax, getId());
}

// Depends on the u range stored in the record and not on the shape: a cylinder that covers just
// part of the turn is still this class.
int CC5GeomCylindricalSurface::isClosedU()
{
    return isFullTurn(getUMin(), getUMax());
}

int CC5GeomCylindricalSurface::getOrigin(double O[3])
{
    return geomVectorStatus(getCylindricalSurfaceOrigin(getId(), O));
}

int CC5GeomCylindricalSurface::getXAxis(double X[3])
{
    return geomVectorStatus(getCylindricalSurfaceXAxis(getId(), X));
}

int CC5GeomCylindricalSurface::getYAxis(double Y[3])
{
    return geomVectorStatus(getCylindricalSurfaceYAxis(getId(), Y));
}

double CC5GeomCylindricalSurface::getRadius()
{
    return geomRecordValue(getCylindricalSurfaceRadius, getId());
}

// --- Cone --------------------------------------------------------------------

CC5GeomConicalSurface::CC5GeomConicalSurface(int32_t record, CC5Entity* parent) : CC5GeomSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomConicalSurface::getType() const
{
    return kCgmTypeCone;
}

double CC5GeomConicalSurface::mapU(double u, int)
{
    return checkedGeomValue(conicalSurfaceUToRecordU(getId(), u));
}

double CC5GeomConicalSurface::unmapU(double u, int)
{
    return checkedGeomValue(recordUToConicalSurfaceU(getId(), u));
}

// Unlike the other surfaces, the cone passes on whether v is a derivative. Its record's v carries
// an offset as well as a scale, and an offset drops out when differentiated. unmapV must be given
// the same order to undo this.
double CC5GeomConicalSurface::mapV(double v, int order)
{
    return checkedGeomValue(conicalSurfaceVToRecordV(getId(), v, order != 0));
}

double CC5GeomConicalSurface::unmapV(double v, int order)
{
    return checkedGeomValue(recordVToConicalSurfaceV(getId(), v, order != 0));
}

// P = O + rho E(u) + v cos(a) Z with rho = r + v sin(a). Here Z is read from the record, so the
// frame may be left-handed; isRightHanded tells.
int CC5GeomConicalSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                     double Duv[3], double Dvv[3])
{
    double O[3], X[3], Y[3], Z[3], r = 0, a = 0;
    if (getConicalSurfaceOrigin(getId(), O) != 0 || getConicalSurfaceXAxis(getId(), X) != 0 ||
        getConicalSurfaceYAxis(getId(), Y) != 0 || getConicalSurfaceZAxis(getId(), Z) != 0 ||
        getConicalSurfaceRadius(getId(), &r) != 0 || getConicalSurfaceHalfAngle(getId(), &a) != 0)
        return 0;
    // The radius at v, with r holding at v = 0. For r = 10, a = 30 degrees and v = 4, rho is 12
    // and the height about 3.46. At v = -20 rho reaches 0, the apex, where Du and Duu vanish and
    // no normal can be formed from Du and Dv.
    const double rho = r + v * std::sin(a);
    LocalDerivs d;
    radialAndAxial(u, rho, v * std::cos(a), d.P);
    tangential(u, rho, d.Du);
    // Its local length is 1 because sin and cos of the same angle are used, which makes v a true
    // distance along the generator. It does not depend on v, so Dvv stays zero.
    radialAndAxial(u, std::sin(a), std::cos(a), d.Dv);
    radialAndAxial(u, -rho, 0, d.Duu);
    // The change of Du with v: the radius grows by sin(a) for each unit of v.
    tangential(u, std::sin(a), d.Duv);
    return placeInFrame(O, X, Y, Z, d, P, Du, Dv, Duu, Duv, Dvv);
}

double CC5GeomConicalSurface::getUMin()
{
    return geomRecordValue(getConicalSurfaceUMin, getId());
}

double CC5GeomConicalSurface::getUMax()
{
    return geomRecordValue(getConicalSurfaceUMax, getId());
}

double CC5GeomConicalSurface::getVMin()
{
    return geomRecordValue(getConicalSurfaceVMin, getId());
}

double CC5GeomConicalSurface::getVMax()
{
    return geomRecordValue(getConicalSurfaceVMax, getId());
}

int CC5GeomConicalSurface::isClosedU()
{
    return isFullTurn(getUMin(), getUMax());
}

// As for the plane, anything but an exact 1 is reported as 0.
int CC5GeomConicalSurface::isParamScaled()
{
    return isConicalSurfaceParamScaled(getId()) == 1 ? 1 : 0;
}

int CC5GeomConicalSurface::getOrigin(double O[3])
{
    return geomVectorStatus(getConicalSurfaceOrigin(getId(), O));
}

int CC5GeomConicalSurface::getXAxis(double X[3])
{
    return geomVectorStatus(getConicalSurfaceXAxis(getId(), X));
}

int CC5GeomConicalSurface::getYAxis(double Y[3])
{
    return geomVectorStatus(getConicalSurfaceYAxis(getId(), Y));
}

int CC5GeomConicalSurface::getZAxis(double Z[3])
{
    return geomVectorStatus(getConicalSurfaceZAxis(getId(), Z));
}

// Worth asking on a cone because its three axes are read separately; on a left-handed frame Du
// cross Dv points to the opposite side.
int CC5GeomConicalSurface::isRightHanded()
{
    return handedness(getId(), getConicalSurfaceXAxis, getConicalSurfaceYAxis, getConicalSurfaceZAxis);
}

// The angle between the axis and a generator, in radians as evalPoint hands it straight to sin and
// cos.
double CC5GeomConicalSurface::getSemiAngle()
{
    return geomRecordValue(getConicalSurfaceHalfAngle, getId());
}

// The radius at v = 0 only; elsewhere the sine of the half angle times v is added.
double CC5GeomConicalSurface::getRadius()
{
    return geomRecordValue(getConicalSurfaceRadius, getId());
}

// --- Sphere ------------------------------------------------------------------

CC5GeomSphericalSurface::CC5GeomSphericalSurface(int32_t record, CC5Entity* parent)
    : CC5GeomSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomSphericalSurface::getType() const
{
    return kCgmTypeSphere;
}

double CC5GeomSphericalSurface::mapU(double u, int)
{
    return checkedGeomValue(sphericalSurfaceUToRecordU(getId(), u));
}

double CC5GeomSphericalSurface::unmapU(double u, int)
{
    return checkedGeomValue(recordUToSphericalSurfaceU(getId(), u));
}

double CC5GeomSphericalSurface::mapV(double v, int)
{
    return checkedGeomValue(sphericalSurfaceVToRecordV(getId(), v));
}

double CC5GeomSphericalSurface::unmapV(double v, int)
{
    return checkedGeomValue(recordVToSphericalSurfaceV(getId(), v));
}

// P = C + R cos(v) E(u) + R sin(v) Z, so u runs around the axis and v is the latitude, 0 on the
// equator.
int CC5GeomSphericalSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                       double Duv[3], double Dvv[3])
{
    double C[3], X[3], Y[3], Z[3], R = 0;
    if (getSphericalSurfaceCenter(getId(), C) != 0 || getSphericalSurfaceXAxis(getId(), X) != 0 ||
        getSphericalSurfaceYAxis(getId(), Y) != 0 || getSphericalSurfaceZAxis(getId(), Z) != 0 ||
        getSphericalSurfaceRadius(getId(), &R) != 0)
        return 0;
    // cv is the radius of the circle of latitude and sv the height above the centre;
    // differentiating in v turns cv into -sv and sv into cv, which gives every term below.
    const double cv = R * std::cos(v);
    const double sv = R * std::sin(v);
    LocalDerivs d;
    radialAndAxial(u, cv, sv, d.P);
    // At v = pi/2 cv is 0 up to rounding, so Du and Duu collapse at the pole while Dv keeps the
    // length R. Code that needs a normal there cannot take it from Du cross Dv.
    tangential(u, cv, d.Du);
    radialAndAxial(u, -sv, cv, d.Dv);
    radialAndAxial(u, -cv, 0, d.Duu);
    tangential(u, -sv, d.Duv);
    // The negated vector from the centre to the point: along a meridian the sphere curves straight
    // back to its centre.
    radialAndAxial(u, -cv, -sv, d.Dvv);
    return placeInFrame(C, X, Y, Z, d, P, Du, Dv, Duu, Duv, Dvv);
}

double CC5GeomSphericalSurface::getUMin()
{
    return geomRecordValue(getSphericalSurfaceUMin, getId());
}

double CC5GeomSphericalSurface::getUMax()
{
    return geomRecordValue(getSphericalSurfaceUMax, getId());
}

double CC5GeomSphericalSurface::getVMin()
{
    return geomRecordValue(getSphericalSurfaceVMin, getId());
}

double CC5GeomSphericalSurface::getVMax()
{
    return geomRecordValue(getSphericalSurfaceVMax, getId());
}

int CC5GeomSphericalSurface::isClosedU()
{
    return isFullTurn(getUMin(), getUMax());
}

// Applies the same full-turn test to the latitude limits, so a v range from pole to pole, half a
// turn, is not a full one.
int CC5GeomSphericalSurface::isClosedV()
{
    return isFullTurn(getVMin(), getVMax());
}

int CC5GeomSphericalSurface::getCenter(double C[3])
{
    return geomVectorStatus(getSphericalSurfaceCenter(getId(), C));
}

int CC5GeomSphericalSurface::getXAxis(double X[3])
{
    return geomVectorStatus(getSphericalSurfaceXAxis(getId(), X));
}

int CC5GeomSphericalSurface::getYAxis(double Y[3])
{
    return geomVectorStatus(getSphericalSurfaceYAxis(getId(), Y));
}

int CC5GeomSphericalSurface::getZAxis(double Z[3])
{
    return geomVectorStatus(getSphericalSurfaceZAxis(getId(), Z));
}

// Reads the axes afresh and ends in 0 when one of them cannot be read.
int CC5GeomSphericalSurface::isRightHanded()
{
    return handedness(getId(), getSphericalSurfaceXAxis, getSphericalSurfaceYAxis, getSphericalSurfaceZAxis);
}

double CC5GeomSphericalSurface::getRadius()
{
    return geomRecordValue(getSphericalSurfaceRadius, getId());
}

// --- Torus -------------------------------------------------------------------

CC5GeomToroidalSurface::CC5GeomToroidalSurface(int32_t record, CC5Entity* parent) : CC5GeomSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomToroidalSurface::getType() const
{
    return kCgmTypeTorus;
}

double CC5GeomToroidalSurface::mapU(double u, int)
{
    return checkedGeomValue(toroidalSurfaceUToRecordU(getId(), u));
}

double CC5GeomToroidalSurface::unmapU(double u, int)
{
    return checkedGeomValue(recordUToToroidalSurfaceU(getId(), u));
}

double CC5GeomToroidalSurface::mapV(double v, int)
{
    return checkedGeomValue(toroidalSurfaceVToRecordV(getId(), v));
}

double CC5GeomToroidalSurface::unmapV(double v, int)
{
    return checkedGeomValue(recordVToToroidalSurfaceV(getId(), v));
}

// P = C + (R + r cos(v)) E(u) + r sin(v) Z: u turns about the axis and v around the tube. R and r
// differ only in case here, so take care when editing.
int CC5GeomToroidalSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                      double Duv[3], double Dvv[3])
{
    double C[3], X[3], Y[3], Z[3], R = 0, r = 0;
    if (getToroidalSurfaceOrigin(getId(), C) != 0 || getToroidalSurfaceXAxis(getId(), X) != 0 ||
        getToroidalSurfaceYAxis(getId(), Y) != 0 || getToroidalSurfaceZAxis(getId(), Z) != 0 ||
        getToroidalSurfaceMajorRadius(getId(), &R) != 0 || getToroidalSurfaceMinorRadius(getId(), &r) != 0)
        return 0;
    // The distance from the axis at v. For R = 10 and r = 2 it is 12 on the outer rim (v = 0) and
    // 8 on the inner one (v = pi). If r equals R it falls to 0 at v = pi, and Du vanishes there.
    const double rho = R + r * std::cos(v);
    const double cv = r * std::cos(v);
    const double sv = r * std::sin(v);
    LocalDerivs d;
    radialAndAxial(u, rho, sv, d.P);
    tangential(u, rho, d.Du);
    // Only the tube term depends on v, so R drops out of Dv, Duv and Dvv, and cv is needed apart
    // from rho.
    radialAndAxial(u, -sv, cv, d.Dv);
    // Moving in u circles the main axis, so the full rho counts here and not just the tube's
    // radius.
    radialAndAxial(u, -rho, 0, d.Duu);
    tangential(u, -sv, d.Duv);
    // Points from the surface to the centre of the tube's cross-section, with length r, and not to
    // the centre of the torus.
    radialAndAxial(u, -cv, -sv, d.Dvv);
    return placeInFrame(C, X, Y, Z, d, P, Du, Dv, Duu, Duv, Dvv);
}

double CC5GeomToroidalSurface::getUMin()
{
    return geomRecordValue(getToroidalSurfaceUMin, getId());
}

double CC5GeomToroidalSurface::getUMax()
{
    return geomRecordValue(getToroidalSurfaceUMax, getId());
}

double CC5GeomToroidalSurface::getVMin()
{
    return geomRecordValue(getToroidalSurfaceVMin, getId());
}

double CC5GeomToroidalSurface::getVMax()
{
    return geomRecordValue(getToroidalSurfaceVMax, getId());
}

int CC5GeomToroidalSurface::isClosedU()
{
    return isFullTurn(getUMin(), getUMax());
}

// Both directions of a torus are angles, so v is tested in the same way as u, on its own limits.
int CC5GeomToroidalSurface::isClosedV()
{
    return isFullTurn(getVMin(), getVMax());
}

// The record layer calls this point the origin; it is the same C that evalPoint starts from.
int CC5GeomToroidalSurface::getCenter(double C[3])
{
    return geomVectorStatus(getToroidalSurfaceOrigin(getId(), C));
}

int CC5GeomToroidalSurface::getXAxis(double X[3])
{
    return geomVectorStatus(getToroidalSurfaceXAxis(getId(), X));
}

int CC5GeomToroidalSurface::getYAxis(double Y[3])
{
    return geomVectorStatus(getToroidalSurfaceYAxis(getId(), Y));
}

int CC5GeomToroidalSurface::getZAxis(double Z[3])
{
    return geomVectorStatus(getToroidalSurfaceZAxis(getId(), Z));
}

// The third axis is read and not derived, so either handedness can occur.
int CC5GeomToroidalSurface::isRightHanded()
{
    return handedness(getId(), getToroidalSurfaceXAxis, getToroidalSurfaceYAxis, getToroidalSurfaceZAxis);
}

// From the centre to the middle of the tube; the minor radius is then measured from there.
double CC5GeomToroidalSurface::getMajorRadius()
{
    return geomRecordValue(getToroidalSurfaceMajorRadius, getId());
}

double CC5GeomToroidalSurface::getMinorRadius()
{
    return geomRecordValue(getToroidalSurfaceMinorRadius, getId());
}

// Reports the scale only. evalPoint has no use for it because its v is already an angle.
double CC5GeomToroidalSurface::getVParamScale()
{
    return geomRecordValue(getToroidalSurfaceVScale, getId());
}
