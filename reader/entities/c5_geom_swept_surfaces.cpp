/*
 * Evaluates extruded and revolved surfaces by evaluating their profile curve at u and then
 * shifting or rotating the result by v. Both classes share the helpers for u, which differ only in
 * the table of record functions they are given. A parameter going to the record passes through the
 * profile's map and then the surface's; one coming from the record takes the same two steps in
 * reverse. Failures of the record layer are turned into the missing value or a 0 status on the way
 * out.
 */
#include "reader/entities/c5_geom_swept_surfaces.h"

#include <algorithm>
#include <cmath>

#include "reader/cgm/cgm_extrude_surface_records.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "reader/cgm/cgm_revolve_surface_records.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/numerics/vector_helpers.h"

namespace {

// The record maps between the surface's stored u and the profile's stored
// parameter, and the u limits on the profile, of one swept kind.
struct ProfileUMaps {
    // The last argument of both maps is 1 for a derivative or a difference and 0 for a position.
    double (*toRecordU)(int32_t, double, int32_t);
    double (*fromRecordU)(int32_t, double, int32_t);
    // The limit functions return a span number of the profile, or kNullId, and write the position
    // local to that span.
    int32_t (*lowerLimit)(int32_t, double*);
    int32_t (*upperLimit)(int32_t, double*);
};

const ProfileUMaps kExtrudeUMaps = {extrudeSurfaceUToRecordU, recordUToExtrudeSurfaceU, getExtrudeSurfaceUMinLimit,
                                    getExtrudeSurfaceUMaxLimit};
const ProfileUMaps kRevolveUMaps = {revolveSurfaceUToRecordU, recordUToRevolveSurfaceU, getRevolveSurfaceUMinLimit,
                                    getRevolveSurfaceUMaxLimit};

// The caller owns the curve. The surface is passed as its parent, and a null result has to be
// tested before use.
std::unique_ptr<CC5GeomCurve> makeProfile(CC5GeomSurface& surface)
{
    CC5GeomFactory factory;
    return factory.createCurve(getBasisCurveType(surface.getId()), getBasisCurveRecord(surface.getId()), &surface);
}

double profileMapU(CC5GeomSurface& surface, const ProfileUMaps& maps, double u, int order)
{
    const auto profile = makeProfile(surface);
    if (!profile)
        return kGeomMissingValue;
    const double t = profile->mapParameter(u, order);
    // A missing value has to be caught before the surface's scale is applied: a scale of 2 would
    // turn -1e38 into -2e38, which isGeomMissingValue no longer recognises.
    if (isGeomMissingValue(t))
        return kGeomMissingValue;
    return checkedGeomValue(maps.toRecordU(surface.getId(), t, order != 0));
}

// Inverts profileMapU, so the surface's map is undone first and the profile's second. Swapping the
// two steps would apply each scale and offset to the wrong parameter.
double profileUnmapU(CC5GeomSurface& surface, const ProfileUMaps& maps, double u, int order)
{
    const auto profile = makeProfile(surface);
    if (!profile)
        return kGeomMissingValue;
    const double t = checkedGeomValue(maps.fromRecordU(surface.getId(), u, order != 0));
    if (isGeomMissingValue(t))
        return kGeomMissingValue;
    return checkedGeomValue(profile->unmapParameter(t, order));
}

// A u limit is a position on the profile, so it is already a profile
// parameter: only the profile's own map applies.
double profileULimit(CC5GeomSurface& surface, const ProfileUMaps& maps, bool upper)
{
    const auto profile = makeProfile(surface);
    if (!profile)
        return kGeomMissingValue;
    // Both ends are computed even though one is returned, because only their comparison tells
    // which is smaller. If the record's lower limit lands at 5 and its upper at 2, getUMin gives 2
    // and getUMax gives 5. One unknown end therefore makes both limits missing.
    double bound[2];
    for (int k = 0; k < 2; ++k) {
        double local = 0;
        const int32_t span = (k == 0 ? maps.lowerLimit : maps.upperLimit)(surface.getId(), &local);
        if (span == kNullId)
            return kGeomMissingValue;
        // The span number comes from the record, so mapSpanIndex turns it into the profile's own
        // numbering before the local position is placed on the whole curve. The result is still a
        // stored parameter until unmapParameter is applied.
        const double t = profile->spanToCurveParam(local, profile->mapSpanIndex(span));
        bound[k] = isGeomMissingValue(t) ? kGeomMissingValue : checkedGeomValue(profile->unmapParameter(t, 0));
        if (isGeomMissingValue(bound[k]))
            return kGeomMissingValue;
    }
    return upper ? std::max(bound[0], bound[1]) : std::min(bound[0], bound[1]);
}

// The surface closes in u exactly when its profile does; without a profile it counts as open.
int profileClosed(CC5GeomSurface& surface)
{
    const auto profile = makeProfile(surface);
    return profile ? profile->isClosed() : 0;
}

// Accepts a null target, so evalPoint can pass on optional outputs untested.
void setVector(double out[3], double x, double y, double z)
{
    if (!out)
        return;
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// The rotation about the unit axis z by w applied to q, and its first and
// second derivative by w (Rodrigues' formula).
struct AxisRotation {
    // The cosine and sine of w are kept so that several vectors can be rotated by one angle. z is
    // borrowed, not copied, and has to outlive this object and have unit length.
    double c, s;
    const double* z;

    // With z = (0, 0, 1), q = (1, 0, 0) and w = 0, derivative 0 gives q itself, 1 gives (0, 1, 0)
    // and 2 gives (-1, 0, 0). The part of q along z drops out of both derivatives.
    void apply(const double q[3], int derivative, double out[3]) const
    {
        double zq[3];
        crossProduct(z, q, zq);
        const double along = z[0] * q[0] + z[1] * q[1] + z[2] * q[2];
        double a = 0, b = 0, k = 0;  // out = a q + b (z x q) + k (z . q) z
        switch (derivative) {
        case 0:
            a = c, b = s, k = 1 - c;
            break;
        case 1:
            a = -s, b = c, k = s;
            break;
        default:
            a = -c, b = -s, k = c;
            break;
        }
        for (int i = 0; i < 3; ++i)
            out[i] = a * q[i] + b * zq[i] + k * along * z[i];
    }
};

}  // namespace

// --- Extrusion ---------------------------------------------------------------

CC5GeomExtrudeSurface::CC5GeomExtrudeSurface(int32_t record, CC5Entity* parent) : CC5GeomSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomExtrudeSurface::getType() const
{
    return kCgmTypeExtrudeSurface;
}

double CC5GeomExtrudeSurface::mapU(double u, int order)
{
    return profileMapU(*this, kExtrudeUMaps, u, order);
}

double CC5GeomExtrudeSurface::unmapU(double u, int order)
{
    return profileUnmapU(*this, kExtrudeUMaps, u, order);
}

int CC5GeomExtrudeSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                     double Duv[3], double Dvv[3])
{
    const auto profile = createProfileCurve();
    if (!profile)
        return 0;
    double D[3];
    // The direction is read before the profile is evaluated, so a failure here leaves the outputs
    // untouched.
    if (getExtrudeSurfaceDirection(getId(), D) != 0)
        return 0;
    double Q[3];
    // Du and Duu go straight to the profile because v * D does not depend on u. The surface is
    // linear in v with a constant direction, which is why Duv and Dvv are zero below.
    const int status = profile->evalPoint(u, Q, Du, Duu);
    if (status != 1)
        return status;
    setVector(P, Q[0] + v * D[0], Q[1] + v * D[1], Q[2] + v * D[2]);
    setVector(Dv, D[0], D[1], D[2]);
    setVector(Duv, 0, 0, 0);
    setVector(Dvv, 0, 0, 0);
    return 1;
}

double CC5GeomExtrudeSurface::getUMin()
{
    return profileULimit(*this, kExtrudeUMaps, false);
}

double CC5GeomExtrudeSurface::getUMax()
{
    return profileULimit(*this, kExtrudeUMaps, true);
}

double CC5GeomExtrudeSurface::getVMin()
{
    // The limits need no conversion, since this class keeps the identity v maps of its base.
    return geomRecordValue(getExtrudeSurfaceVMin, getId());
}

double CC5GeomExtrudeSurface::getVMax()
{
    return geomRecordValue(getExtrudeSurfaceVMax, getId());
}

int CC5GeomExtrudeSurface::isClosedU()
{
    return profileClosed(*this);
}

std::unique_ptr<CC5GeomCurve> CC5GeomExtrudeSurface::createProfileCurve()
{
    return makeProfile(*this);
}

int CC5GeomExtrudeSurface::getDirection(double D[3])
{
    return geomVectorStatus(getExtrudeSurfaceDirection(getId(), D));
}

// --- Revolution --------------------------------------------------------------

CC5GeomRevolveSurface::CC5GeomRevolveSurface(int32_t record, CC5Entity* parent) : CC5GeomSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomRevolveSurface::getType() const
{
    return kCgmTypeRevolveSurface;
}

double CC5GeomRevolveSurface::mapU(double u, int order)
{
    return profileMapU(*this, kRevolveUMaps, u, order);
}

double CC5GeomRevolveSurface::unmapU(double u, int order)
{
    return profileUnmapU(*this, kRevolveUMaps, u, order);
}

double CC5GeomRevolveSurface::mapV(double v, int)
{
    return checkedGeomValue(revolveSurfaceVToRecordV(getId(), v));
}

double CC5GeomRevolveSurface::unmapV(double v, int)
{
    return checkedGeomValue(recordVToRevolveSurfaceV(getId(), v));
}

int CC5GeomRevolveSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                     double Duv[3], double Dvv[3])
{
    const auto profile = createProfileCurve();
    if (!profile)
        return 0;
    double O[3], X[3], Y[3], Z[3];
    // A zero axis is refused together with unreadable vectors, as it has no direction to rotate
    // about.
    if (getRevolveSurfaceOrigin(getId(), O) != 0 || getRevolveSurfaceXAxis(getId(), X) != 0 ||
        getRevolveSurfaceYAxis(getId(), Y) != 0 || getRevolveSurfaceZAxis(getId(), Z) != 0 || isNullVector(Z))
        return 0;
    // The sign g is carried into w here and has to come back as a factor in each first derivative
    // by v.
    const double g = isRightHandedTriple(X, Y, Z) ? 1.0 : -1.0;
    const double w = g * v;
    // The rotation formula holds only for a unit axis; a longer one would scale the cross product
    // and the part along the axis.
    normalizeComponents(&Z[0], &Z[1], &Z[2]);
    double Q[3], Q1[3], Q2[3];
    // The profile's derivatives go into local buffers because they still have to be rotated. Q1
    // serves both Du and Duv, and whatever no output needs is not requested.
    const int status = profile->evalPoint(u, Q, (Du || Duv) ? Q1 : nullptr, Duu ? Q2 : nullptr);
    if (status != 1)
        return status;
    const AxisRotation rotation{std::cos(w), std::sin(w), Z};
    // Only the point is taken relative to the origin. Q1 and Q2 are directions, so they are
    // rotated without any shift.
    const double q[3] = {Q[0] - O[0], Q[1] - O[1], Q[2] - O[2]};
    double out[3];
    if (P) {
        rotation.apply(q, 0, out);
        setVector(P, O[0] + out[0], O[1] + out[1], O[2] + out[2]);
    }
    if (Du)
        rotation.apply(Q1, 0, Du);
    if (Duu)
        rotation.apply(Q2, 0, Duu);
    if (Dv) {
        rotation.apply(q, 1, out);
        // By the chain rule the derivative by v is g times the derivative by w. For a left-handed
        // frame g is -1 and the vector flips.
        setVector(Dv, g * out[0], g * out[1], g * out[2]);
    }
    if (Duv) {
        rotation.apply(Q1, 1, out);
        setVector(Duv, g * out[0], g * out[1], g * out[2]);
    }
    // The second derivative would carry g * g, which is 1 for either sign, so no factor is
    // applied.
    if (Dvv)
        rotation.apply(q, 2, Dvv);
    return 1;
}

double CC5GeomRevolveSurface::getUMin()
{
    return profileULimit(*this, kRevolveUMaps, false);
}

double CC5GeomRevolveSurface::getUMax()
{
    return profileULimit(*this, kRevolveUMaps, true);
}

double CC5GeomRevolveSurface::getVMin()
{
    // This getter returns the value itself instead of a status, so the check is made on the value.
    return checkedGeomValue(getRevolveSurfaceVMin(getId()));
}

double CC5GeomRevolveSurface::getVMax()
{
    return checkedGeomValue(getRevolveSurfaceVMax(getId()));
}

int CC5GeomRevolveSurface::isClosedU()
{
    return profileClosed(*this);
}

int CC5GeomRevolveSurface::isClosedV()
{
    // The tolerance is wider than the default 1e-8: a range that falls 5e-7 short of a full turn
    // still counts as closed.
    return isFullTurn(getVMin(), getVMax(), 1e-6);
}

std::unique_ptr<CC5GeomCurve> CC5GeomRevolveSurface::createProfileCurve()
{
    return makeProfile(*this);
}

int CC5GeomRevolveSurface::getOrigin(double O[3])
{
    return geomVectorStatus(getRevolveSurfaceOrigin(getId(), O));
}

int CC5GeomRevolveSurface::getXAxis(double X[3])
{
    return geomVectorStatus(getRevolveSurfaceXAxis(getId(), X));
}

int CC5GeomRevolveSurface::getYAxis(double Y[3])
{
    return geomVectorStatus(getRevolveSurfaceYAxis(getId(), Y));
}

int CC5GeomRevolveSurface::getZAxis(double Z[3])
{
    return geomVectorStatus(getRevolveSurfaceZAxis(getId(), Z));
}

// An answer of 0 means either a left-handed frame or an axis that could not be read. evalPoint
// tells these apart by failing in the second case.
int CC5GeomRevolveSurface::isRightHanded()
{
    double X[3], Y[3], Z[3];
    if (getRevolveSurfaceXAxis(getId(), X) != 0 || getRevolveSurfaceYAxis(getId(), Y) != 0 ||
        getRevolveSurfaceZAxis(getId(), Z) != 0)
        return 0;
    return isRightHandedTriple(X, Y, Z);
}

double CC5GeomRevolveSurface::getLengthFactor()
{
    return checkedGeomValue(getRevolveSurfaceLengthFactor(getId()));
}
