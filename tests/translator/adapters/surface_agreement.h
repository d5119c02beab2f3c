#pragma once

#include <algorithm>
#include <cmath>

#include "host/model/surface.h"
#include "reader/entities/c5_geom_surface.h"

// How far a neutral surface is from the reader's surface on an n x n grid over
// a parameter box: points compared at the reader's (u, v) (with the angle
// negated on a mirrored frame: u on cones, spheres and tori, v on
// revolutions), normals du x dv compared in direction (turned on a mirrored
// frame) where the surface does not degenerate.
namespace cv5test {

enum class Mirror { none, u, v };

struct SurfaceAgreement {
    bool evaluated = true;
    double worstDistance = 0;
    double pointExcess = 0;  // worst distance less the allowance (<= 0: agrees)
    double normalCosine = 1; // worst cosine between the normals, signed the reader's way
};

inline double norm(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// allowance(P) is the distance allowed at the reader's point P.
template <class Allowance>
SurfaceAgreement compareSurfaces(CC5GeomSurface& reader, const oxModelDefn::surface& neutral, Mirror mirror,
                                 double u0, double u1, double v0, double v1, int n, Allowance allowance)
{
    SurfaceAgreement result;
    const bool mirrored = mirror != Mirror::none;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double u = u0 + (u1 - u0) * i / (n - 1), v = v0 + (v1 - v0) * j / (n - 1);
            double P[3], Du[3], Dv[3];
            oxLinear::Point Q;
            oxLinear::Vector du, dv;
            if (reader.evalPoint(u, v, P, Du, Dv, nullptr, nullptr, nullptr) != 1 ||
                !neutral.evalPoint(mirror == Mirror::u ? -u : u, mirror == Mirror::v ? -v : v, Q, &du, &dv)) {
                result.evaluated = false;
                continue;
            }
            const double d[3] = {Q.x - P[0], Q.y - P[1], Q.z - P[2]};
            result.worstDistance = std::max(result.worstDistance, norm(d));
            result.pointExcess = std::max(result.pointExcess, norm(d) - allowance(norm(P)));
            const double r[3] = {Du[1] * Dv[2] - Du[2] * Dv[1], Du[2] * Dv[0] - Du[0] * Dv[2],
                                 Du[0] * Dv[1] - Du[1] * Dv[0]};
            const oxLinear::Vector m = oxLinear::cross(du, dv);
            // Apexes, poles and the points where a torus meets its axis have
            // no normal: skip where a derivative (the distance moved per unit
            // of parameter) is within the allowed distance of nothing.
            const double allowed = allowance(norm(P));
            if (norm(Du) <= allowed || norm(Dv) <= allowed || norm(r) == 0 || m.length() == 0)
                continue;
            const double cosine = (r[0] * m.x + r[1] * m.y + r[2] * m.z) / (norm(r) * m.length());
            result.normalCosine = std::min(result.normalCosine, mirrored ? -cosine : cosine);
        }
    return result;
}

}  // namespace cv5test
