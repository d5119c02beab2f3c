/*
 * Evaluates curves that are stored as (u, v) in the parameter plane of a support surface. A
 * subclass supplies the stored values through evalStoredUV; evalUVOn turns them into the support
 * wrapper's parameters, and evalPointOn evaluates the surface there and joins the partial
 * derivatives by the chain rule. evalUV and evalPoint build a support for the one call and then
 * run these same two functions. A status other than 1 is passed up unchanged from the step that
 * gave it.
 */
#include "reader/entities/c5_geom_edge_curve.h"

#include <algorithm>
#include <utility>

#include "reader/cgm/cgm_record_access.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"

int CC5GeomEdgeCurve::isOnSurface()
{
    return 1;
}

std::unique_ptr<CC5GeomSurface> CC5GeomEdgeCurve::createSupportSurface()
{
    // The first two links are tested before use; the last may itself be null. In either case the
    // support is simply made without a parent.
    CC5Entity* face = nullptr;
    if (getParent() && getParent()->getParent())
        face = getParent()->getParent()->getParent();
    CC5GeomFactory factory;
    return factory.createSurface(getFirstRefSurfaceType(getId()), getCgmRecordFirstRef(getId()), face);
}

int CC5GeomEdgeCurve::evalUVOn(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2])
{
    double stored[2], first[2], second[2];
    // A request for second derivatives alone still passes a buffer for the first, so this call
    // never hands evalStoredUV a d2uv without a duv.
    const int status = evalStoredUV(support, t, stored, (duv || d2uv) ? first : nullptr, d2uv ? second : nullptr);
    if (status != 1)
        return status;
    if (uv) {
        uv[0] = support.unmapU(stored[0], 0);
        uv[1] = support.unmapV(stored[1], 0);
    }
    // The order argument marks derivatives, which take the scale of a linear parameter map but not
    // its shift: with u = 2s + 3, a stored derivative of 1 becomes 2, not 5.
    if (duv) {
        duv[0] = support.unmapU(first[0], 1);
        duv[1] = support.unmapV(first[1], 1);
    }
    if (d2uv) {
        d2uv[0] = support.unmapU(second[0], 2);
        d2uv[1] = support.unmapV(second[1], 2);
    }
    return 1;
}

int CC5GeomEdgeCurve::evalUV(double t, double uv[2], double duv[2], double d2uv[2])
{
    const auto support = createSupportSurface();
    if (!support)
        return 0;
    return evalUVOn(*support, t, uv, duv, d2uv);
}

int CC5GeomEdgeCurve::evalPointOn(CC5GeomSurface& support, double t, double P[3], double D1[3], double D2[3])
{
    double uv[2], duv[2], d2uv[2];
    // D2 contains products of the first derivatives, so duv is needed even when D1 is null.
    int status = evalUVOn(support, t, uv, (D1 || D2) ? duv : nullptr, D2 ? d2uv : nullptr);
    if (status != 1)
        return status;
    double Su[3], Sv[3], Suu[3], Suv[3], Svv[3];
    const bool first = D1 || D2;
    status = support.evalPoint(uv[0], uv[1], P, first ? Su : nullptr, first ? Sv : nullptr, D2 ? Suu : nullptr,
                               D2 ? Suv : nullptr, D2 ? Svv : nullptr);
    if (status != 1)
        return status;
    for (int k = 0; k < 3; ++k) {
        if (D1)
            D1[k] = duv[0] * Su[k] + duv[1] * Sv[k];
        // With duv = (1, 2) and d2uv = (0, 0) this gives Suu + 4 Suv + 4 Svv; the last two terms
        // add the bend of the curve within the parameter plane.
        if (D2)
            D2[k] = duv[0] * duv[0] * Suu[k] + 2 * duv[0] * duv[1] * Suv[k] + duv[1] * duv[1] * Svv[k] +
                    d2uv[0] * Su[k] + d2uv[1] * Sv[k];
    }
    return 1;
}

int CC5GeomEdgeCurve::evalPoint(double t, double P[3], double D1[3], double D2[3])
{
    const auto support = createSupportSurface();
    if (!support)
        return 0;
    // Callers may want derivatives only, so the surface still gets a place to write the point.
    double point[3];
    return evalPointOn(*support, t, P ? P : point, D1, D2);
}

void CC5GeomUVBox::start(const double a[2], const double b[2])
{
    // The points may come in any order: (3, 1) and (1, 4) give u 1 to 3 and v 1 to 4. Widening
    // without this call would keep (0, 0) in the box, because the bounds default to zero.
    umin = std::min(a[0], b[0]);
    umax = std::max(a[0], b[0]);
    vmin = std::min(a[1], b[1]);
    vmax = std::max(a[1], b[1]);
}

void CC5GeomUVBox::widenU(double u)
{
    if (u < umin)
        umin = u;
    else if (u > umax)
        umax = u;
}

void CC5GeomUVBox::widenV(double v)
{
    if (v < vmin)
        vmin = v;
    else if (v > vmax)
        vmax = v;
}

int CC5GeomUVBox::write(double* uMin, double* uMax, double* vMin, double* vMax) const
{
    *uMin = umin;
    *uMax = umax;
    *vMin = vmin;
    *vMax = vmax;
    return 1;
}

int unmapRecordUVBox(CC5GeomEdgeCurve& curve, CC5GeomRecordUVBox recordBox, double t0, double t1, double* umin,
                     double* umax, double* vmin, double* vmax)
{
    if (!isUsableGeomRange(t0, t1))
        return 0;
    const auto support = curve.createSupportSurface();
    if (!support)
        return 0;
    double box[4];
    // Record functions report success as 0, the reverse of the 1 used here. The outputs are
    // written only at the end, so a failure leaves them untouched.
    if (recordBox(curve.getId(), t0, t1, &box[0], &box[1], &box[2], &box[3]) != 0)
        return 0;
    double u0 = support->unmapU(box[0], 0), u1 = support->unmapU(box[1], 0);
    double v0 = support->unmapV(box[2], 0), v1 = support->unmapV(box[3], 0);
    // A scale of -1 turns the bounds 2 and 5 into -2 and -5, which are exchanged to give -5 and
    // -2.
    if (u0 > u1)
        std::swap(u0, u1);
    if (v0 > v1)
        std::swap(v0, v1);
    *umin = u0;
    *umax = u1;
    *vmin = v0;
    *vmax = v1;
    return 1;
}
