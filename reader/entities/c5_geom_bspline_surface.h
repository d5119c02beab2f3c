#pragma once

#include <vector>

#include "reader/entities/c5_geom_surface.h"

// Tensor-product B-spline surfaces (record type 231), polynomial or rational,
// in the stored parameters. Their spans run between distinct knots each way.
class CC5GeomBSplineSurface : public CC5GeomSurface {
public:
    CC5GeomBSplineSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    int getUSpanCount() override;
    int getVSpanCount() override;
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
    // Compares only the corners of the range, not the whole boundary curves.
    int isClosedU() override;
    int isClosedV() override;
    int findSpanU(double u, double* localU) override;
    double spanToSurfaceParamU(double localU, int span) override;
    int findSpanV(double v, double* localV) override;
    double spanToSurfaceParamV(double localV, int span) override;

    int getUDegree();
    int getVDegree();
    // Knots counted with their multiplicities.
    int getUKnotCount();
    int getVKnotCount();
    int getUKnots(std::vector<double>& knots);
    int getVKnots(std::vector<double>& knots);
    // The poles (x, y, z) u-major; returns their count.
    int getControlPoints(std::vector<double>& points);
    // 0 no weights, 1 weights, 100 weights that are all 1 (evaluated as polynomial).
    int getRationalFlag();
    int getWeights(std::vector<double>& weights);

private:
    // 1 when the corners (u0, v0)-(u1, v1) and (u2, v2)-(u3, v3) coincide.
    int cornersMeet(const double corners[4][2]);
};
