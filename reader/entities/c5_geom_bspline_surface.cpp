/*
 * Presents a stored B-spline surface through the common surface interface by passing the record id
 * to the record queries on each call. Nothing is cached, so repeated calls repeat the lookup.
 * Closure is the one property worked out here, by evaluating corners of the parameter range and
 * comparing the points.
 */
#include "reader/entities/c5_geom_bspline_surface.h"

#include "reader/cgm/cgm_bspline_surface_records.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/numerics/vector_helpers.h"

CC5GeomBSplineSurface::CC5GeomBSplineSurface(int32_t record, CC5Entity* parent) : CC5GeomSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomBSplineSurface::getType() const
{
    return kCgmTypeBSplineSurface;
}

int CC5GeomBSplineSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                     double Duv[3], double Dvv[3])
{
    // The evaluator reports success as 0, while this interface reports it as 1.
    return evalBSplineSurfaceDerivs(getId(), u, v, P, Du, Dv, Duu, Duv, Dvv) == 0 ? 1 : 0;
}

int CC5GeomBSplineSurface::getUSpanCount()
{
    return getBSplineSurfaceUSpanCount(getId());
}

int CC5GeomBSplineSurface::getVSpanCount()
{
    return getBSplineSurfaceVSpanCount(getId());
}

double CC5GeomBSplineSurface::getUMin()
{
    return geomRecordValue(getBSplineSurfaceUMin, getId());
}

double CC5GeomBSplineSurface::getUMax()
{
    return geomRecordValue(getBSplineSurfaceUMax, getId());
}

double CC5GeomBSplineSurface::getVMin()
{
    return geomRecordValue(getBSplineSurfaceVMin, getId());
}

double CC5GeomBSplineSurface::getVMax()
{
    return geomRecordValue(getBSplineSurfaceVMax, getId());
}

// The corners come as two pairs, 0 with 1 and 2 with 3, and both must meet within 1e-4, an
// absolute distance in model space. A corner that cannot be evaluated makes the answer 0. The
// derivatives are not needed, hence the null pointers.
int CC5GeomBSplineSurface::cornersMeet(const double corners[4][2])
{
    double points[4][3];
    for (int k = 0; k < 4; ++k)
        if (evalPoint(corners[k][0], corners[k][1], points[k], nullptr, nullptr, nullptr, nullptr, nullptr) != 1)
            return 0;
    return pointDistance(3, points[0], points[1]) < 1e-4 && pointDistance(3, points[2], points[3]) < 1e-4 ? 1 : 0;
}

int CC5GeomBSplineSurface::isClosedU()
{
    const double u0 = getUMin(), u1 = getUMax(), v0 = getVMin(), v1 = getVMax();
    // Each pair differs only in u: for u in 0..1 and v in 0..2 it compares (0, 0) with (1, 0),
    // then (0, 2) with (1, 2).
    const double corners[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    return cornersMeet(corners);
}

int CC5GeomBSplineSurface::isClosedV()
{
    const double u0 = getUMin(), u1 = getUMax(), v0 = getVMin(), v1 = getVMax();
    // The middle corners are swapped against isClosedU, so each pair now runs along v.
    const double corners[4][2] = {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
    return cornersMeet(corners);
}

int CC5GeomBSplineSurface::findSpanU(double u, double* localU)
{
    return findBSplineSurfaceSpanU(getId(), u, localU);
}

// Takes a local parameter together with its span, as the local value alone does not fix a place on
// the surface. The result is passed through checkedGeomValue, unlike the answer of findSpanU.
double CC5GeomBSplineSurface::spanToSurfaceParamU(double localU, int span)
{
    return checkedGeomValue(spanToBSplineSurfaceParamU(getId(), localU, span));
}

int CC5GeomBSplineSurface::findSpanV(double v, double* localV)
{
    return findBSplineSurfaceSpanV(getId(), v, localV);
}

double CC5GeomBSplineSurface::spanToSurfaceParamV(double localV, int span)
{
    return checkedGeomValue(spanToBSplineSurfaceParamV(getId(), localV, span));
}

int CC5GeomBSplineSurface::getUDegree()
{
    return getBSplineSurfaceUDegree(getId());
}

int CC5GeomBSplineSurface::getVDegree()
{
    return getBSplineSurfaceVDegree(getId());
}

int CC5GeomBSplineSurface::getUKnotCount()
{
    // Flat knots repeat by multiplicity, so this is not the span count plus one: the cubic knots
    // 0, 0, 0, 0, 1, 1, 1, 1 count as 8 but bound a single span.
    return getBSplineSurfaceUFlatKnotCount(getId());
}

int CC5GeomBSplineSurface::getVKnotCount()
{
    return getBSplineSurfaceVFlatKnotCount(getId());
}

int CC5GeomBSplineSurface::getUKnots(std::vector<double>& knots)
{
    return copyBSplineSurfaceUFlatKnots(getId(), knots);
}

int CC5GeomBSplineSurface::getVKnots(std::vector<double>& knots)
{
    return copyBSplineSurfaceVFlatKnots(getId(), knots);
}

int CC5GeomBSplineSurface::getControlPoints(std::vector<double>& points)
{
    return copyBSplineSurfacePoles(getId(), points);
}

int CC5GeomBSplineSurface::getRationalFlag()
{
    // Compare with 1 to detect a truly rational surface; a plain nonzero test would also accept
    // 100, where all weights are equal to 1.
    return isBSplineSurfaceRational(getId());
}

int CC5GeomBSplineSurface::getWeights(std::vector<double>& weights)
{
    return copyBSplineSurfaceWeights(getId(), weights);
}
