/*
 * Two surface classes that keep no geometry here: a query hands the record id and the caller's
 * arguments to a record-layer function and translates the answer, an evaluation status of 0
 * becoming 1 and any other value 0.
 */
#include "reader/entities/c5_geom_piecewise_surfaces.h"

#include "reader/cgm/cgm_fillet_cr_surface_records.h"
#include "reader/cgm/cgm_ruled_surface_records.h"
#include "reader/entities/c5_geom_values.h"

CC5GeomFilletCRSurface::CC5GeomFilletCRSurface(int32_t record, CC5Entity* parent) : CC5GeomSurface(record, parent)
{
    // Called from this constructor body because virtual calls made during the base constructor
    // would not yet reach this class's overrides, getType among them.
    createExportEntity();
}

int CC5GeomFilletCRSurface::getType() const
{
    return kCgmTypeFilletCRSurface;
}

int CC5GeomFilletCRSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                      double Duv[3], double Dvv[3])
{
    return evalFilletCRSurfaceDerivs(getId(), u, v, P, Du, Dv, Duu, Duv, Dvv) == 0 ? 1 : 0;
}

double CC5GeomFilletCRSurface::getUMin()
{
    // The getter is passed uncalled: geomRecordValue makes the call with the id and returns one
    // double, which callers test with isGeomMissingValue.
    return geomRecordValue(getFilletCRSurfaceUMin, getId());
}

double CC5GeomFilletCRSurface::getUMax()
{
    return geomRecordValue(getFilletCRSurfaceUMax, getId());
}

double CC5GeomFilletCRSurface::getVMin()
{
    return geomRecordValue(getFilletCRSurfaceVMin, getId());
}

double CC5GeomFilletCRSurface::getVMax()
{
    return geomRecordValue(getFilletCRSurfaceVMax, getId());
}

CC5GeomRuledSurface::CC5GeomRuledSurface(int32_t record, CC5Entity* parent) : CC5GeomSurface(record, parent)
{
    createExportEntity();
}

int CC5GeomRuledSurface::getType() const
{
    return kCgmTypeRuledSurface;
}

int CC5GeomRuledSurface::evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                                   double Duv[3], double Dvv[3])
{
    // The output pointers go through untouched; only the status is inverted, since callers compare
    // against 1 for success.
    return evalRuledSurfaceDerivs(getId(), u, v, P, Du, Dv, Duu, Duv, Dvv) == 0 ? 1 : 0;
}

double CC5GeomRuledSurface::getUMin()
{
    return geomRecordValue(getRuledSurfaceUMin, getId());
}

double CC5GeomRuledSurface::getUMax()
{
    return geomRecordValue(getRuledSurfaceUMax, getId());
}

double CC5GeomRuledSurface::getVMin()
{
    return geomRecordValue(getRuledSurfaceVMin, getId());
}

double CC5GeomRuledSurface::getVMax()
{
    return geomRecordValue(getRuledSurfaceVMax, getId());
}
