/*
 * Declares the analytic surfaces as thin wrappers that answer the CC5GeomSurface interface from
 * one record each. A parameter found in a record goes through unmapU and unmapV before evalPoint
 * sees it, and through mapU and mapV to get back. The typed getters give the frame and sizes that
 * evalPoint uses, while names such as getStartAngle or getVEnd merely forward to the limit
 * methods. None of the classes declares data of its own.
 */
#pragma once

#include "reader/entities/c5_geom_surface.h"

// Planes (record type 200), cylinders (201), cones (202), spheres (203) and tori
// (204). Their wrapper parameters are the plane's coefficients of its axes and,
// for the others, angles in radians and the cylinder's height and the cone's
// distance along its generator; the records store them scaled (and the cone's v
// offset), which the parameter maps undo.

class CC5GeomPlanarSurface : public CC5GeomSurface {
public:
    CC5GeomPlanarSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    // Wrapper parameter to record parameter; unmapU is the inverse. The order separates a
    // parameter, 0, from a derivative, and the plane ignores it.
    double mapU(double u, int order) override;
    double unmapU(double u, int order) override;
    double mapV(double v, int order) override;
    double unmapV(double v, int order) override;
    // Any output array may be null and is then skipped. Returns 1, or 0 with the outputs untouched
    // when the record cannot be read; the other surfaces keep the same rule.
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    // A plane is unbounded: -1e6 to 1e6 in u and v.
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
    int isParamScaled() override;

    int getOrigin(double O[3]);
    // Not normalised here; evalPoint returns this vector unchanged as Du.
    int getUDirection(double U[3]);
    int getVDirection(double V[3]);
    // d[0] U + d[1] V, the vector of a direction of the parameter plane.
    int evalDirection(const double d[2], double out[3]);
};

class CC5GeomCylindricalSurface : public CC5GeomSurface {
public:
    CC5GeomCylindricalSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapU(double u, int order) override;
    double unmapU(double u, int order) override;
    double mapV(double v, int order) override;
    double unmapV(double v, int order) override;
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
    // Only u can close on a cylinder, so isClosedV is not overridden.
    int isClosedU() override;

    int getOrigin(double O[3]);
    // X points to u = 0 and Y to u = pi/2. The axis has no getter: it is X cross Y.
    int getXAxis(double X[3]);
    int getYAxis(double Y[3]);
    double getRadius();
    // These four are other names for the limits and go through the virtual methods, so an override
    // of getUMin changes getStartAngle too.
    double getStartAngle() { return getUMin(); }
    double getEndAngle() { return getUMax(); }
    double getVStart() { return getVMin(); }
    double getVEnd() { return getVMax(); }
};

class CC5GeomConicalSurface : public CC5GeomSurface {
public:
    CC5GeomConicalSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapU(double u, int order) override;
    double unmapU(double u, int order) override;
    // Here the order does matter: it tells the conversion whether v is a position or a derivative.
    // Pass the same one to unmapV.
    double mapV(double v, int order) override;
    double unmapV(double v, int order) override;
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
    int isClosedU() override;
    int isParamScaled() override;

    int getOrigin(double O[3]);
    int getXAxis(double X[3]);
    int getYAxis(double Y[3]);
    int getZAxis(double Z[3]);
    // 1 for a right-handed frame; 0 also when an axis cannot be read.
    int isRightHanded();
    double getSemiAngle();
    // Taken at v = 0, not at the apex or at a limit.
    double getRadius();
    double getStartAngle() { return getUMin(); }
    double getEndAngle() { return getUMax(); }
    double getVStart() { return getVMin(); }
    double getVEnd() { return getVMax(); }
};

class CC5GeomSphericalSurface : public CC5GeomSurface {
public:
    CC5GeomSphericalSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapU(double u, int order) override;
    double unmapU(double u, int order) override;
    double mapV(double v, int order) override;
    double unmapV(double v, int order) override;
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
    int isClosedU() override;
    // Looks at the v limits alone and does not treat a range from pole to pole as closed.
    int isClosedV() override;

    int getCenter(double C[3]);
    // The frame's axes scaled to unit length.
    int getXAxis(double X[3]);
    int getYAxis(double Y[3]);
    int getZAxis(double Z[3]);
    int isRightHanded();
    double getRadius();
    // The angles are named after their parameter because both u and v are angles here, unlike on
    // the cylinder and the cone.
    double getUStartAngle() { return getUMin(); }
    double getUEndAngle() { return getUMax(); }
    double getVStartAngle() { return getVMin(); }
    double getVEndAngle() { return getVMax(); }
};

class CC5GeomToroidalSurface : public CC5GeomSurface {
public:
    CC5GeomToroidalSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    double mapU(double u, int order) override;
    double unmapU(double u, int order) override;
    double mapV(double v, int order) override;
    double unmapV(double v, int order) override;
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    double getUMin() override;
    double getUMax() override;
    // The smaller and the larger stored v limit, less the record's v offset.
    double getVMin() override;
    double getVMax() override;
    // u and v are judged separately, so a torus can be closed around its axis and still open
    // around the tube.
    int isClosedU() override;
    int isClosedV() override;

    int getCenter(double C[3]);
    // X is the direction of u = 0, and v = 0 lies on the outer rim.
    int getXAxis(double X[3]);
    int getYAxis(double Y[3]);
    int getZAxis(double Z[3]);
    int isRightHanded();
    double getMajorRadius();
    double getMinorRadius();
    double getUStartAngle() { return getUMin(); }
    double getUEndAngle() { return getUMax(); }
    double getVStartAngle() { return getVMin(); }
    double getVEndAngle() { return getVMax(); }
    // For callers that work with the record's own v; evalPoint does not apply it.
    double getVParamScale();
};
