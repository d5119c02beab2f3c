#pragma once

#include <memory>

#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_surface.h"

// Base of the curves in the (u, v) plane of a support surface, the record's
// first reference. The records hold (u, v) in the support record's stored
// parameters; evalUV and getUVBox deliver them in the support wrapper's
// parameters, and evalPoint evaluates the support there. The support is made
// anew for each query; the face above the edge (the parent of the parent of
// the curve's parent) is its parent.
class CC5GeomEdgeCurve : public CC5GeomCurve {
public:
    using CC5GeomCurve::CC5GeomCurve;

    // The 3D point and derivatives through the support surface (chain rule).
    int evalPoint(double t, double P[3], double D1[3], double D2[3]) override;
    int isOnSurface() override;
    // (u, v) and its first and second derivative at t in the support's
    // wrapper parameters; null outputs skipped. 1 on success, 0 without support.
    virtual int evalUV(double t, double uv[2], double duv[2], double d2uv[2]);
    // The box of the curve's (u, v) over [t0, t1]; 1 on success, 0 on failure.
    virtual int getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax) = 0;

    // The support surface, null when the record has none or its type has no class.
    std::unique_ptr<CC5GeomSurface> createSupportSurface();
    // evalUV and evalPoint on a support already made, for queries that
    // evaluate the curve many times.
    int evalUVOn(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]);
    int evalPointOn(CC5GeomSurface& support, double t, double P[3], double D1[3], double D2[3]);

protected:
    // (u, v) and its derivatives at t in the support record's stored parameters.
    virtual int evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]) = 0;
};

// The box that a record-layer function computes over [t0, t1] in the support
// record's parameters (0 on success), turned into the support wrapper's. A
// negative parameter scale exchanges a pair of bounds, so each pair is ordered
// again. 1 on success, 0 on failure.
using CC5GeomRecordUVBox = int32_t (*)(int32_t record, double t0, double t1, double* umin, double* umax, double* vmin,
                                       double* vmax);
int unmapRecordUVBox(CC5GeomEdgeCurve& curve, CC5GeomRecordUVBox recordBox, double t0, double t1, double* umin,
                     double* umax, double* vmin, double* vmax);

// A (u, v) box grown by widening: a value below the minimum becomes the
// minimum, else one above the maximum becomes the maximum.
struct CC5GeomUVBox {
    double umin = 0, umax = 0, vmin = 0, vmax = 0;

    // The box of two points.
    void start(const double a[2], const double b[2]);
    void widenU(double u);
    void widenV(double v);
    // Writes the box and returns 1.
    int write(double* uMin, double* uMax, double* vMin, double* vMax) const;
};
