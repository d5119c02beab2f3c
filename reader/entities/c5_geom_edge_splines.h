#pragma once

#include <vector>

#include "reader/entities/c5_geom_edge_curve.h"

// Piecewise curves in a support surface's parameter plane: polynomial
// (Hermite) curves (record type 160) and B-spline curves (170), in their
// stored parameter, with spans as the curves in space have them.

class CC5GeomPolynomialCurveEdge : public CC5GeomEdgeCurve {
public:
    CC5GeomPolynomialCurveEdge(int32_t record, CC5Entity* parent);
    int getType() const override;
    int getSpanCount() override;
    double getStartParam() override;
    double getEndParam() override;
    int findSpan(double t, double* localT) override;
    double spanToCurveParam(double localT, int span) override;
    int mapSpanIndex(int spanNumber) override;
    int getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax) override;

    int getDegree();

protected:
    int evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]) override;
};

class CC5GeomBSplineCurveEdge : public CC5GeomEdgeCurve {
public:
    CC5GeomBSplineCurveEdge(int32_t record, CC5Entity* parent);
    int getType() const override;
    int getSpanCount() override;
    double getStartParam() override;
    double getEndParam() override;
    int findSpan(double t, double* localT) override;
    double spanToCurveParam(double localT, int span) override;
    int mapSpanIndex(int spanNumber) override;
    int getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax) override;

    int getDegree();
    // Knots counted with their multiplicities.
    int getKnotCount();
    int getKnots(std::vector<double>& knots);
    // The poles as (u, v) pairs; returns their count.
    int getControlPoints(std::vector<double>& uv);
    int isRational();
    int getWeights(std::vector<double>& weights);

protected:
    int evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]) override;
};
