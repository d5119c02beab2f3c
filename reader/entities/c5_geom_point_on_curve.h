#pragma once

#include <memory>

#include "reader/entities/c5_point_entities.h"

class CC5GeomCurve;

// A point stored as a position on a curve (record type 14): a member of a point
// group, and the temporary end of an edge that finds its coordinates and its
// parameter. Only the first entry of the record is used; its first reference
// leads through parameter maps to the basis curve. Every query makes its basis
// curve anew.
class CC5GeomPointOnCurve : public CC5PointBaseEntity {
public:
    CC5GeomPointOnCurve() = default;
    CC5GeomPointOnCurve(int32_t record, CC5Entity* parent);
    int getType() const override { return kEntityPointOnCurve; }
    // The colour record of the parent's tag, else its feature's colour.
    int getColor(int rgb[3]) override;
    int getLayer() override;
    // The basis curve evaluated at getParameter; 1 on success, 0 without
    // basis curve or parameter.
    int getCoordinates(double xyz[3]) override;

    // The basis curve with no parent; null when the chain reaches no curve with a class.
    std::unique_ptr<CC5GeomCurve> createBasisCurve();
    // The first entry's parameter in the basis curve's own parameter; -1e38 without basis curve.
    double getParameter();
    // getParameter in the stored parameter passed through the record's map; -1e38 on failure.
    double getMappedParameter();
    // The map's interval at the point, ordered; 1 on success, 0 without basis curve or interval.
    int getParameterInterval(double* lo, double* hi);
    // The tolerance of the record's map, 0.001 when it has none.
    double getTolerance();
};
