#pragma once

#include "reader/entities/c5_geom_edge_curve.h"

// Lines (record type 150), circles (151), ellipses (152), parabolas (153) and
// hyperbolas (154) in a support surface's parameter plane. The line's parameter
// is the stored one; the conics' is their natural one (the angle, the parabolic
// or hyperbolic parameter). The accessors give the record's values, not
// unmapped, except the circle's and ellipse's centre, which the record stores
// inside one span of the support and which is turned into a support parameter.

class CC5GeomLinearEdge : public CC5GeomEdgeCurve {
public:
    CC5GeomLinearEdge(int32_t record, CC5Entity* parent);
    int getType() const override;
    // In closed form on a plane, through this curve's own evaluation; the base
    // projection on any other support.
    int projectPoint(const double Q[3], double* t, double tol) override;
    double getStartParam() override;
    double getEndParam() override;
    int getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax) override;

    int getOrigin(double O[2]);
    // The stored direction times the scale.
    int getDirection(double D[2]);

protected:
    int evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]) override;
};

class CC5GeomCircularEdge : public CC5GeomEdgeCurve {
public:
    CC5GeomCircularEdge(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapParameter(double t, int order) override;
    double unmapParameter(double t, int order) override;
    double getStartParam() override;
    double getEndParam() override;
    int getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax) override;

    int getCenter(double C[2]);
    double getRadius();
    double getStartAngle() { return getStartParam(); }
    double getEndAngle() { return getEndParam(); }

protected:
    int evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]) override;
};

class CC5GeomEllipticalEdge : public CC5GeomEdgeCurve {
public:
    CC5GeomEllipticalEdge(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapParameter(double t, int order) override;
    double unmapParameter(double t, int order) override;
    double getStartParam() override;
    double getEndParam() override;
    int getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax) override;

    int getCenter(double C[2]);
    double getSemiAxisX();
    double getSemiAxisY();
    double getRotationAngle();
    double getStartAngle() { return getStartParam(); }
    double getEndAngle() { return getEndParam(); }

protected:
    int evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]) override;
};

class CC5GeomParabolicEdge : public CC5GeomEdgeCurve {
public:
    CC5GeomParabolicEdge(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapParameter(double t, int order) override;
    double unmapParameter(double t, int order) override;
    double getStartParam() override;
    double getEndParam() override;
    int getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax) override;

    int getOrigin(double O[2]);
    int getXAxis(double X[2]);
    int getYAxis(double Y[2]);
    // p, twice the focal distance.
    double getFocalParam();

protected:
    int evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]) override;
};

class CC5GeomHyperbolicEdge : public CC5GeomEdgeCurve {
public:
    CC5GeomHyperbolicEdge(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapParameter(double t, int order) override;
    double unmapParameter(double t, int order) override;
    double getStartParam() override;
    double getEndParam() override;
    int getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax) override;

    int getCenter(double C[2]);
    int getXAxis(double X[2]);
    int getYAxis(double Y[2]);
    double getSemiAxisX();
    double getSemiAxisY();

protected:
    int evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]) override;
};
