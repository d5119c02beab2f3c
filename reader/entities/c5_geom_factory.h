#pragma once

#include <memory>

#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_surface.h"

class CC5GeomBoundedCurve;
class CC5GeomBoundedSurface;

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
    // The edge entity 1000 + code of the same fifteen curve codes over the edge
    // record and the use's curve record (kNullId outside loops); a spiral only
    // when the record its basis stands on is a valid spiral.
    std::unique_ptr<CC5GeomBoundedCurve> createBoundedCurve(int code, int edgeRecord, int curveRecord,
                                                            CC5Entity* parent);
    // The face entity 1000 + code of the same surface codes; the code is that of
    // the face's basis surface (getFirstRefSurfaceType of the face record).
    std::unique_ptr<CC5GeomBoundedSurface> createBoundedSurface(int code, int faceRecord, CC5Entity* parent);
};
