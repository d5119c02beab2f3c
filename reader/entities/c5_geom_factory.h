#pragma once

#include <memory>

#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_surface.h"

// The one place where geometry objects are made from a record type code. A code
// without a class gives null, and nothing is reported. The caller owns what is
// made; callers construct a factory for one call.
class CC5GeomFactory {
public:
    virtual ~CC5GeomFactory() = default;

    // Lines, arcs, spirals (valid ones only), procedural, polynomial and
    // B-spline curves in space and the curves in a surface's parameter plane.
    std::unique_ptr<CC5GeomCurve> createCurve(int code, int record, CC5Entity* parent);
    // Planes, cylinders, cones, spheres, tori, extrusions, revolutions,
    // B-spline surfaces and the procedural kinds (a type 247 record is made as
    // the 212 that the reference queries report it as).
    std::unique_ptr<CC5GeomSurface> createSurface(int code, int record, CC5Entity* parent);
};
