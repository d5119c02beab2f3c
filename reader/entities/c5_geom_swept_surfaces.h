#pragma once

#include <memory>

#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_surface.h"

// Surfaces swept from a profile curve: extrusions (record type 210) along a
// vector and revolutions (211) about an axis. u is the profile's own (wrapper)
// parameter; the record stores u as the profile's stored parameter under a u
// scale and offset. The profile is made anew for every query that needs it.

class CC5GeomExtrudeSurface : public CC5GeomSurface {
public:
    CC5GeomExtrudeSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapU(double u, int order) override;
    double unmapU(double u, int order) override;
    // P = C(u) + v D.
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    // The u limits are positions on the profile; a negative u scale, which
    // exchanges them in the record, still gives the smaller one as the minimum.
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
    int isClosedU() override;

    // The profile curve (the surface is its parent), null when its record type
    // has no curve class.
    std::unique_ptr<CC5GeomCurve> createProfileCurve();
    int getDirection(double D[3]);
    double getVStart() { return getVMin(); }
    double getVEnd() { return getVMax(); }
};

class CC5GeomRevolveSurface : public CC5GeomSurface {
public:
    CC5GeomRevolveSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapU(double u, int order) override;
    double unmapU(double u, int order) override;
    double mapV(double v, int order) override;
    double unmapV(double v, int order) override;
    // The profile point at u rotated about the axis by v, or by -v when the
    // frame is left-handed.
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    double getUMin() override;
    double getUMax() override;
    // The angle range.
    double getVMin() override;
    double getVMax() override;
    int isClosedU() override;
    int isClosedV() override;

    std::unique_ptr<CC5GeomCurve> createProfileCurve();
    int getOrigin(double O[3]);
    int getXAxis(double X[3]);
    int getYAxis(double Y[3]);
    int getZAxis(double Z[3]);
    int isRightHanded();
    double getStartAngle() { return getVMin(); }
    double getEndAngle() { return getVMax(); }
    double getLengthFactor();
};
