#pragma once

#include <vector>

#include "reader/entities/c5_geom_curve.h"

// Piecewise curves in space: polynomial (Hermite) curves (record type 120) and
// B-spline curves (130). Their parameter is the stored one; their spans run
// between consecutive breakpoints or distinct knots, and stored span numbers
// pass through mapSpanIndex before spanToCurveParam.

class CC5GeomPolynomialCurve : public CC5GeomCurve {
public:
    CC5GeomPolynomialCurve(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double t, double P[3], double D1[3], double D2[3]) override;
    int getSpanCount() override;
    double getStartParam() override;
    double getEndParam() override;
    int findSpan(double t, double* localT) override;
    double spanToCurveParam(double localT, int span) override;
    int mapSpanIndex(int spanNumber) override;

    int getDegree();
};

class CC5GeomBSplineCurve : public CC5GeomCurve {
public:
    CC5GeomBSplineCurve(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double t, double P[3], double D1[3], double D2[3]) override;
    int getSpanCount() override;
    double getStartParam() override;
    double getEndParam() override;
    int findSpan(double t, double* localT) override;
    double spanToCurveParam(double localT, int span) override;
    int mapSpanIndex(int spanNumber) override;

    int getDegree();
    // Knots counted with their multiplicities.
    int getKnotCount();
    // The expanded knots; returns their count.
    int getKnots(std::vector<double>& knots);
    // The poles as x, y, z triples; returns their count.
    int getControlPoints(std::vector<double>& points);
    int isRational();
    // One weight a pole and their count; none and 0 for a polynomial curve.
    int getWeights(std::vector<double>& weights);
};
