/*
 * Supplies the neutral answers of a surface: identity parameter maps, one span per direction
 * numbered 1, and open in both directions. Derived classes override what differs.
 * getLinearParamMap reads the ranges and maps through virtual calls, so its fit follows those
 * overrides without being overridden itself.
 */
#include "reader/entities/c5_geom_surface.h"

#include <cmath>

#include "reader/entities/c5_geom_values.h"

namespace {

constexpr double kLinearMapTolerance = 1e-8;

bool nearOne(double x)
{
    return std::fabs(x - 1) < kLinearMapTolerance;
}

}  // namespace

double CC5GeomSurface::mapU(double u, int)
{
    return u;
}

double CC5GeomSurface::unmapU(double u, int)
{
    return u;
}

double CC5GeomSurface::mapV(double v, int)
{
    return v;
}

double CC5GeomSurface::unmapV(double v, int)
{
    return v;
}

int CC5GeomSurface::getUSpanCount()
{
    return 1;
}

int CC5GeomSurface::getVSpanCount()
{
    return 1;
}

int CC5GeomSurface::isClosedU()
{
    return 0;
}

int CC5GeomSurface::isClosedV()
{
    return 0;
}

int CC5GeomSurface::findSpanU(double u, double* localU)
{
    *localU = u;
    return 1;
}

double CC5GeomSurface::spanToSurfaceParamU(double localU, int)
{
    return localU;
}

int CC5GeomSurface::findSpanV(double v, double* localV)
{
    *localV = v;
    return 1;
}

double CC5GeomSurface::spanToSurfaceParamV(double localV, int)
{
    return localV;
}

int CC5GeomSurface::isParamScaled()
{
    return 0;
}

int CC5GeomSurface::getLinearParamMap(double* scaleU, double* offsetU, double* scaleV, double* offsetV)
{
    const double ulo = getUMin();
    const double uhi = getUMax();
    const double vlo = getVMin();
    const double vhi = getVMax();
    // Order 0 keeps the offset of the map. With a range of 0 to 4 and mapU(u) = 2u + 1, a is 1 and
    // b is 9, so scaleU is 4 / 8 = 0.5 and offsetU is 0 - 0.5 * 1 = -0.5.
    const double a = mapU(ulo, 0);
    const double b = mapU(uhi, 0);
    const double c = mapV(vlo, 0);
    const double d = mapV(vhi, 0);
    *scaleU = (uhi - ulo) / (b - a);
    *offsetU = ulo - *scaleU * a;
    *scaleV = (vhi - vlo) / (d - c);
    *offsetV = vlo - *scaleV * c;
    // Equal ends (or ends lost to a failed map) give no scale to fit.
    if (!std::isfinite(*scaleU) || !std::isfinite(*offsetU) || !std::isfinite(*scaleV) ||
        !std::isfinite(*offsetV) || b == a || d == c) {
        *scaleU = *scaleV = 1;
        *offsetU = *offsetV = 0;
        return 4;
    }
    for (int k = 1; k <= 3; ++k) {
        const double u = ulo + k * (uhi - ulo) / 4;
        const double v = vlo + k * (vhi - vlo) / 4;
        // The negated comparison makes a NaN from a map count as a miss. The fitted scales and
        // offsets stay in the outputs here.
        if (!(std::fabs(u - *scaleU * mapU(u, 0) - *offsetU) <= kLinearMapTolerance) ||
            !(std::fabs(v - *scaleV * mapV(v, 0) - *offsetV) <= kLinearMapTolerance))
            return 4;
    }
    const bool unitScales = nearOne(*scaleU) && nearOne(*scaleV);
    if (unitScales && std::fabs(*offsetU) < kLinearMapTolerance && std::fabs(*offsetV) < kLinearMapTolerance)
        return 0;
    if (unitScales)
        return 1;
    return std::fabs(*scaleU - *scaleV) < kLinearMapTolerance ? 2 : 3;
}

int isFullTurn(double lo, double hi, double tolerance)
{
    // The difference is signed, so a range running downwards by one turn gives 0, as do two
    // missing ends.
    return std::fabs(hi - lo - kGeomTwoPi) < tolerance ? 1 : 0;
}
