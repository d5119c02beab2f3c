#pragma once

#include "reader/entities/c5_entity.h"

// Base of the surface geometry classes: a stateless view of one surface record
// of the geometric record table in the class's own (wrapper) parameters (u, v).
// Parameters stored in records (of the curves in the surface's parameter plane,
// of points on surface) pass through unmapU and unmapV; mapU and mapV turn
// wrapper parameters back into stored ones. order is 0 for a value and non-zero
// for a derivative or a difference, for which an affine map drops its offset.
// A range value or number that the record cannot supply is -1e38.
class CC5GeomSurface : public CC5Entity {
public:
    using CC5Entity::CC5Entity;

    virtual double mapU(double u, int order);
    virtual double unmapU(double u, int order);
    virtual double mapV(double v, int order);
    virtual double unmapV(double v, int order);
    // Point and first and second partial derivatives at (u, v); null outputs
    // are skipped. 1 on success, else 0 or kNullId.
    virtual int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                          double Duv[3], double Dvv[3]) = 0;
    virtual int getUSpanCount();
    virtual int getVSpanCount();
    virtual double getUMin() = 0;
    virtual double getUMax() = 0;
    virtual double getVMin() = 0;
    virtual double getVMax() = 0;
    virtual int isClosedU();
    virtual int isClosedV();
    virtual int findSpanU(double u, double* localU);
    virtual double spanToSurfaceParamU(double localU, int span);
    virtual int findSpanV(double v, double* localV);
    virtual double spanToSurfaceParamV(double localV, int span);
    virtual int isParamScaled();
    // Fits wrapper = scale * stored + offset in u and in v from the range ends
    // and checks it at the quarter points: 0 identity, 1 unit scales with
    // offsets, 2 equal scales, 3 different scales, 4 not affine (also for a
    // range whose ends cannot be told apart, which gives scales 1, offsets 0).
    virtual int getLinearParamMap(double* scaleU, double* offsetU, double* scaleV, double* offsetV);
};

// The closure test of the surfaces of revolution: a range of one full turn
// within the tolerance.
int isFullTurn(double lo, double hi, double tolerance = 1e-8);
