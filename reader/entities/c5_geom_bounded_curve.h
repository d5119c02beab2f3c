#pragma once

#include <memory>
#include <type_traits>

#include "reader/entities/c5_geom_analytic_curves.h"
#include "reader/entities/c5_geom_edge_conics.h"
#include "reader/entities/c5_geom_edge_splines.h"
#include "reader/entities/c5_geom_law_curves.h"
#include "reader/entities/c5_geom_spline_curves.h"

class CC5GeomPointOnCurve;

// 1 when the basis curve of an edge use is the use's stored curve record: there
// is one, and the edge's first reference has several references, or one that
// is not a parameter map over a map, or such a map with several references.
int usesStoredCurveRecord(int32_t edgeRecord, int32_t curveRecord);
// The record the basis curve stands on: the stored curve when it is used, else
// the curve reached from the edge record's first reference.
int32_t getBoundedCurveBasisRecord(int32_t edgeRecord, int32_t curveRecord);

// The steps by which an edge's end parameter was found, for those who want to
// know how an end was settled.
enum CC5EdgeParamStep : int {
    kEdgeParamNotFound = 0,
    kEdgeParamOfPoint,         // the point on the edge's own curve
    kEdgeParamStoredEntry,     // the point's entry on the stored curve
    kEdgeParamGuess,           // the basis curve's end
    kEdgeParamMapped,          // the point's mapped parameter
    kEdgeParamPointParameter,  // the point's parameter
    kEdgeParamProjection,      // a projection within the map's interval or on the whole curve
    kEdgeParamNear,            // the last candidate, within 0.5
    kEdgeParamNextPeriod,      // a projection one period past the end
    kEdgeParamNegatedMapped,   // the negated mapped parameter, within 0.5
};

// The entity of one edge (use): an edge record, the curve record of its use in a
// loop (kNullId outside loops), and the position in that loop. References of the
// edge record: 0 the curve (through parameter maps), 1 and 2 the vertices, 3 and
// 4 the points on curve of the start and the end. Every query makes its basis
// curve and points on curve anew.
class CC5GeomBoundedCurve : public CC5Entity {
public:
    CC5GeomBoundedCurve() = default;
    CC5GeomBoundedCurve(int32_t edgeRecord, int32_t curveRecord, CC5Entity* parent);

    // Starts as (243, 254, 177); 0 inside a loop; else the cell's line colour,
    // the colour record of the edge, or the parent's feature colour.
    int getColor(int rgb[3]) override;
    // -1 inside a loop, else the layer of the parent's feature.
    int getLayer() override;
    // A new basis curve with this edge as parent; null without one.
    virtual std::unique_ptr<CC5GeomCurve> getCurve() = 0;
    // 1 for the edges in a surface's parameter plane (codes 150-170).
    virtual int isOnSurface() { return 0; }
    // The basis curve at the mean of the two ends' point parameters; 0 when the
    // ends lie on different curves or one of them has no parameter.
    virtual int getMidPoint(double xyz[3]);
    // Moves the ends of an edge of a parameter plane that runs along a seam so
    // that their order agrees with isReversed(0). Returns 1.
    virtual int adjustParamRange(double* t0, double* t1);
    // The (u, v) box of the edge between its adjusted ends; 0 off a surface or
    // when an end is not found.
    virtual int getUVBox(double* umin, double* umax, double* vmin, double* vmax);

    int32_t getCurveId() const { return curveRecord_; }
    int usesStoredCurve() const;
    // This use over the edge record's own curve (the first curve under its
    // parameter maps), when the use stands on another of the edge's curves:
    // an edge between faces keeps a curve in each face's parameter plane, and
    // where the edge is tolerant they stand apart. Null when the use's curve
    // is the edge's own or that curve has no class.
    std::unique_ptr<CC5GeomBoundedCurve> createOwnCurveUse();
    int getStartPoint(double xyz[3]);
    int getEndPoint(double xyz[3]);
    // The ends' parameters on the basis curve, -1e38 when not found.
    double getStartParam();
    double getEndParam();
    // The same, with the step that settled it.
    double locateEndParam(bool atEnd, CC5EdgeParamStep* step);
    int32_t getStartVertexId() const;
    int32_t getEndVertexId() const;
    void setLoopIndex(int index) { loopIndex_ = index; }
    int getLoopIndex() const { return loopIndex_; }
    // In a loop: mode 1 the orientation is -1, mode 2 the second sense is -1,
    // other modes the two differ. Outside a loop: the end parameter is below the
    // start parameter, and 0 while the edge is locating one of its own ends.
    int isReversed(int mode);
    // The parent loop's orientation of this use, 0 outside a loop.
    int getOrientationInLoop();

protected:
    // The seam adjustment that every class shares.
    int adjustSeamRange(double* t0, double* t1);

private:
    class CC5LoopEntity* parentLoop() const;
    std::unique_ptr<CC5GeomPointOnCurve> endPoint(bool atEnd);
    double locateOnBasis(bool atEnd, CC5EdgeParamStep* step);

    int32_t curveRecord_ = kNullId;
    int loopIndex_ = -1;
    int locating_ = 0;  // > 0 while an end is being located
};

// One bounded-curve class per curve code: entity type 1000 + code over the basis
// class of that code.
template <int Code, class Basis>
class CC5GeomBoundedCurveOf : public CC5GeomBoundedCurve {
public:
    CC5GeomBoundedCurveOf() = default;
    CC5GeomBoundedCurveOf(int32_t edgeRecord, int32_t curveRecord, CC5Entity* parent)
        : CC5GeomBoundedCurve(edgeRecord, curveRecord, parent)
    {
        createExportEntity();
    }
    int getType() const override { return kEntityBoundedCurveBase + Code; }
    std::unique_ptr<CC5GeomCurve> getCurve() override
    {
        return std::make_unique<Basis>(getBoundedCurveBasisRecord(getId(), getCurveId()), this);
    }
    int isOnSurface() override { return std::is_base_of<CC5GeomEdgeCurve, Basis>::value ? 1 : 0; }
};

using CC5GeomBoundedLine = CC5GeomBoundedCurveOf<100, CC5GeomLine>;
using CC5GeomBoundedCircularArc = CC5GeomBoundedCurveOf<101, CC5GeomCircularArc>;
using CC5GeomBoundedEllipticalArc = CC5GeomBoundedCurveOf<102, CC5GeomEllipticalArc>;
using CC5GeomBoundedSpiralCurve = CC5GeomBoundedCurveOf<105, CC5GeomSpiralCurve>;
using CC5GeomBoundedProceduralCurve = CC5GeomBoundedCurveOf<110, CC5GeomProceduralCurve>;
using CC5GeomBoundedPolynomialCurve = CC5GeomBoundedCurveOf<120, CC5GeomPolynomialCurve>;
using CC5GeomBoundedBSplineCurve = CC5GeomBoundedCurveOf<130, CC5GeomBSplineCurve>;
using CC5GeomBoundedLinearEdge = CC5GeomBoundedCurveOf<150, CC5GeomLinearEdge>;
using CC5GeomBoundedCircularEdge = CC5GeomBoundedCurveOf<151, CC5GeomCircularEdge>;
using CC5GeomBoundedEllipticalEdge = CC5GeomBoundedCurveOf<152, CC5GeomEllipticalEdge>;
using CC5GeomBoundedParabolicEdge = CC5GeomBoundedCurveOf<153, CC5GeomParabolicEdge>;
using CC5GeomBoundedHyperbolicEdge = CC5GeomBoundedCurveOf<154, CC5GeomHyperbolicEdge>;
using CC5GeomBoundedEquationalCurveEdge = CC5GeomBoundedCurveOf<155, CC5GeomEquationalCurveEdge>;
using CC5GeomBoundedPolynomialCurveEdge = CC5GeomBoundedCurveOf<160, CC5GeomPolynomialCurveEdge>;

// The B-spline edge first clamps the ends into its basis curve's range.
class CC5GeomBoundedBSplineCurveEdge : public CC5GeomBoundedCurveOf<170, CC5GeomBSplineCurveEdge> {
public:
    using CC5GeomBoundedCurveOf<170, CC5GeomBSplineCurveEdge>::CC5GeomBoundedCurveOf;
    int adjustParamRange(double* t0, double* t1) override;
};
