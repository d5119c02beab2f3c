#pragma once

#include "reader/entities/c5_geom_curve.h"

// Lines (record type 100), circular arcs (101) and elliptical arcs (102) in
// space. A line's parameter is the stored one; the arcs' is the angle, which
// the record stores as an arc length scaled by its factor.

class CC5GeomLine : public CC5GeomCurve {
public:
    CC5GeomLine(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double t, double P[3], double D1[3], double D2[3]) override;
    // In closed form: t is the unbounded foot on the line, 1 when it lies
    // within tol of Q.
    int projectPoint(const double Q[3], double* t, double tol) override;
    double getStartParam() override;
    double getEndParam() override;

    int getOrigin(double O[3]);
    // The stored direction times the parameter scale.
    int getDirection(double D[3]);
};

class CC5GeomCircularArc : public CC5GeomCurve {
public:
    CC5GeomCircularArc(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double t, double P[3], double D1[3], double D2[3]) override;
    double mapParameter(double t, int order) override;
    double unmapParameter(double t, int order) override;
    double getStartParam() override;
    double getEndParam() override;

    int getCenter(double C[3]);
    int getXAxis(double X[3]);
    int getYAxis(double Y[3]);
    double getRadius();
    double getStartAngle() { return getStartParam(); }
    double getEndAngle() { return getEndParam(); }
};

class CC5GeomEllipticalArc : public CC5GeomCurve {
public:
    CC5GeomEllipticalArc(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double t, double P[3], double D1[3], double D2[3]) override;
    double mapParameter(double t, int order) override;
    double unmapParameter(double t, int order) override;
    double getStartParam() override;
    double getEndParam() override;

    int getCenter(double C[3]);
    int getXAxis(double X[3]);
    int getYAxis(double Y[3]);
    double getSemiAxisX();
    double getSemiAxisY();
    double getStartAngle() { return getStartParam(); }
    double getEndAngle() { return getEndParam(); }
};
