/*
 * Turns a numeric type code into a new geometry object through four parallel switches: curves,
 * surfaces, and the bounded form of each. A case picks the class, a small template allocates it,
 * and the pointer is wrapped in a unique_ptr at the end. The factory holds no state, and the only
 * record data it reads is for the spiral test. Wrappers call back into it for what they refer to:
 * an edge curve for its support surface, a procedural curve for its basis.
 */
#include "reader/entities/c5_geom_factory.h"

#include <new>

#include "reader/cgm/cgm_spiral_curve_records.h"
#include "reader/entities/c5_geom_analytic_curves.h"
#include "reader/entities/c5_geom_analytic_surfaces.h"
#include "reader/entities/c5_geom_bspline_surface.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_edge_conics.h"
#include "reader/entities/c5_geom_edge_splines.h"
#include "reader/entities/c5_geom_law_curves.h"
#include "reader/entities/c5_geom_piecewise_surfaces.h"
#include "reader/entities/c5_geom_procedural_surfaces.h"
#include "reader/entities/c5_geom_spline_curves.h"
#include "reader/entities/c5_geom_swept_surfaces.h"

namespace {

// A failed allocation gives null instead of throwing, so callers see the same result as for an
// unknown code and need just one test. Exceptions thrown by the constructor itself still pass
// through.
template <class Geometry>
Geometry* make(int record, CC5Entity* parent)
{
    return new (std::nothrow) Geometry(record, parent);
}

// Bounded curves take two record ids, the edge first and the curve second. Both are int, so
// exchanging them would compile without complaint and build the edge on the wrong records.
template <class Edge>
Edge* makeEdge(int edgeRecord, int curveRecord, CC5Entity* parent)
{
    return new (std::nothrow) Edge(edgeRecord, curveRecord, parent);
}

}  // namespace

// The code is not compared with the record, so a caller must take both from the same source, as
// createBasisCurve does. Code 130 with record 42 gives a CC5GeomBSplineCurve on record 42,
// whatever that record holds.
std::unique_ptr<CC5GeomCurve> CC5GeomFactory::createCurve(int code, int record, CC5Entity* parent)
{
    // One case at most fills this pointer. Each needs its break: falling through would overwrite
    // the pointer, leak the first object and return one of the wrong class.
    CC5GeomCurve* curve = nullptr;
    switch (code) {
    case 100:
        curve = make<CC5GeomLine>(record, parent);
        break;
    case 101:
        curve = make<CC5GeomCircularArc>(record, parent);
        break;
    case 102:
        curve = make<CC5GeomEllipticalArc>(record, parent);
        break;
    case 105:
        // An invalid spiral has no radii or angles to evaluate.
        if (isSpiralCurveValid(record) == 1)
            curve = make<CC5GeomSpiralCurve>(record, parent);
        // If the spiral test failed, curve is still null here, and the caller cannot tell this
        // from a code without a class.
        break;
    // This wrapper comes back to createCurve for its basis, which may be procedural again. It
    // checks beforehand that the chain ends, so no such check is made here.
    case 110:
        curve = make<CC5GeomProceduralCurve>(record, parent);
        break;
    case 120:
        curve = make<CC5GeomPolynomialCurve>(record, parent);
        break;
    case 130:
        curve = make<CC5GeomBSplineCurve>(record, parent);
        break;
    case 150:
        curve = make<CC5GeomLinearEdge>(record, parent);
        break;
    case 151:
        curve = make<CC5GeomCircularEdge>(record, parent);
        break;
    case 152:
        curve = make<CC5GeomEllipticalEdge>(record, parent);
        break;
    case 153:
        curve = make<CC5GeomParabolicEdge>(record, parent);
        break;
    case 154:
        curve = make<CC5GeomHyperbolicEdge>(record, parent);
        break;
    // This kind, 160 and 170 derive from CC5GeomEdgeCurve: they evaluate through a support
    // surface, so their parent chain should lead up to the face that the support is to have as
    // parent.
    case 155:
        curve = make<CC5GeomEquationalCurveEdge>(record, parent);
        break;
    case 160:
        curve = make<CC5GeomPolynomialCurveEdge>(record, parent);
        break;
    case 170:
        curve = make<CC5GeomBSplineCurveEdge>(record, parent);
        break;
    default:
        break;
    }
    // The object is owned, and later deleted, through the base class pointer, which requires a
    // virtual destructor in the base.
    return std::unique_ptr<CC5GeomCurve>(curve);
}

// For an edge curve's support, code and record both come from the first reference of the curve's
// record. The codes have gaps: 213, for example, reaches the default and gives null, so the result
// must be tested before use.
std::unique_ptr<CC5GeomSurface> CC5GeomFactory::createSurface(int code, int record, CC5Entity* parent)
{
    CC5GeomSurface* surface = nullptr;
    switch (code) {
    case 200:
        surface = make<CC5GeomPlanarSurface>(record, parent);
        break;
    case 201:
        surface = make<CC5GeomCylindricalSurface>(record, parent);
        break;
    case 202:
        surface = make<CC5GeomConicalSurface>(record, parent);
        break;
    case 203:
        surface = make<CC5GeomSphericalSurface>(record, parent);
        break;
    case 204:
        surface = make<CC5GeomToroidalSurface>(record, parent);
        break;
    case 210:
        surface = make<CC5GeomExtrudeSurface>(record, parent);
        break;
    case 211:
        surface = make<CC5GeomRevolveSurface>(record, parent);
        break;
    case 212:
        surface = make<CC5GeomSweptSurface>(record, parent);
        break;
    case 214:
        surface = make<CC5GeomOffsetSurface>(record, parent);
        break;
    case 215:
        surface = make<CC5GeomProceduralOffsetSurface>(record, parent);
        break;
    case 216:
        surface = make<CC5GeomFilletCRSurface>(record, parent);
        break;
    case 231:
        surface = make<CC5GeomBSplineSurface>(record, parent);
        break;
    case 241:
        surface = make<CC5GeomFilletSurface>(record, parent);
        break;
    case 242:
        surface = make<CC5GeomDraftSurface>(record, parent);
        break;
    case 243:
        surface = make<CC5GeomRuledSurface>(record, parent);
        break;
    case 244:
        surface = make<CC5GeomChamferSurface>(record, parent);
        break;
    case 246:
        surface = make<CC5GeomLinearTransformSurface>(record, parent);
        break;
    case 251:
        surface = make<CC5GeomSpecSurface>(record, parent);
        break;
    default:
        break;
    }
    return std::unique_ptr<CC5GeomSurface>(surface);
}

// Takes the same codes as createCurve, and the two lists must be kept in step: a code added to one
// alone would give a curve without its edge, or the reverse. The code describes the underlying
// curve, not the edge record.
std::unique_ptr<CC5GeomBoundedCurve> CC5GeomFactory::createBoundedCurve(int code, int edgeRecord, int curveRecord,
                                                                       CC5Entity* parent)
{
    CC5GeomBoundedCurve* edge = nullptr;
    switch (code) {
    case 100:
        edge = makeEdge<CC5GeomBoundedLine>(edgeRecord, curveRecord, parent);
        break;
    case 101:
        edge = makeEdge<CC5GeomBoundedCircularArc>(edgeRecord, curveRecord, parent);
        break;
    case 102:
        edge = makeEdge<CC5GeomBoundedEllipticalArc>(edgeRecord, curveRecord, parent);
        break;
    // Testing curveRecord directly would not do, because it is kNullId outside loops; the lookup
    // settles which of the two records leads to the basis.
    case 105:
        // The record tested is the one the basis curve is built on, which in a
        // loop is the stored curve.
        if (isSpiralCurveValid(getBoundedCurveBasisRecord(edgeRecord, curveRecord)) == 1)
            edge = makeEdge<CC5GeomBoundedSpiralCurve>(edgeRecord, curveRecord, parent);
        break;
    case 110:
        edge = makeEdge<CC5GeomBoundedProceduralCurve>(edgeRecord, curveRecord, parent);
        break;
    case 120:
        edge = makeEdge<CC5GeomBoundedPolynomialCurve>(edgeRecord, curveRecord, parent);
        break;
    case 130:
        edge = makeEdge<CC5GeomBoundedBSplineCurve>(edgeRecord, curveRecord, parent);
        break;
    case 150:
        edge = makeEdge<CC5GeomBoundedLinearEdge>(edgeRecord, curveRecord, parent);
        break;
    case 151:
        edge = makeEdge<CC5GeomBoundedCircularEdge>(edgeRecord, curveRecord, parent);
        break;
    case 152:
        edge = makeEdge<CC5GeomBoundedEllipticalEdge>(edgeRecord, curveRecord, parent);
        break;
    case 153:
        edge = makeEdge<CC5GeomBoundedParabolicEdge>(edgeRecord, curveRecord, parent);
        break;
    case 154:
        edge = makeEdge<CC5GeomBoundedHyperbolicEdge>(edgeRecord, curveRecord, parent);
        break;
    case 155:
        edge = makeEdge<CC5GeomBoundedEquationalCurveEdge>(edgeRecord, curveRecord, parent);
        break;
    case 160:
        edge = makeEdge<CC5GeomBoundedPolynomialCurveEdge>(edgeRecord, curveRecord, parent);
        break;
    case 170:
        edge = makeEdge<CC5GeomBoundedBSplineCurveEdge>(edgeRecord, curveRecord, parent);
        break;
    default:
        break;
    }
    // The header only declares the bounded classes, so their full definitions must be included
    // here for the conversion and the deletion to compile. Code that receives and drops the result
    // needs the definition too.
    return std::unique_ptr<CC5GeomBoundedCurve>(edge);
}

// Takes the same codes as createSurface, to be kept in step with it. Only the face record is
// passed on, so unlike a bounded curve there is no second id, and a plain make is enough. The code
// belongs to the surface under the face: passing the face record's own type would not select the
// right class.
std::unique_ptr<CC5GeomBoundedSurface> CC5GeomFactory::createBoundedSurface(int code, int faceRecord,
                                                                           CC5Entity* parent)
{
    CC5GeomBoundedSurface* face = nullptr;
    switch (code) {
    case 200:
        face = make<CC5GeomPlanarFace>(faceRecord, parent);
        break;
    case 201:
        face = make<CC5GeomCylindricalFace>(faceRecord, parent);
        break;
    case 202:
        face = make<CC5GeomConicalFace>(faceRecord, parent);
        break;
    case 203:
        face = make<CC5GeomSphericalFace>(faceRecord, parent);
        break;
    case 204:
        face = make<CC5GeomToroidalFace>(faceRecord, parent);
        break;
    case 210:
        face = make<CC5GeomExtrudeFace>(faceRecord, parent);
        break;
    case 211:
        face = make<CC5GeomRevolveFace>(faceRecord, parent);
        break;
    case 212:
        face = make<CC5GeomSweptFace>(faceRecord, parent);
        break;
    case 214:
        face = make<CC5GeomOffsetFace>(faceRecord, parent);
        break;
    case 215:
        face = make<CC5GeomProceduralOffsetFace>(faceRecord, parent);
        break;
    case 216:
        face = make<CC5GeomFilletCRFace>(faceRecord, parent);
        break;
    case 231:
        face = make<CC5GeomBSplineFace>(faceRecord, parent);
        break;
    case 241:
        face = make<CC5GeomFilletFace>(faceRecord, parent);
        break;
    case 242:
        face = make<CC5GeomDraftFace>(faceRecord, parent);
        break;
    case 243:
        face = make<CC5GeomRuledFace>(faceRecord, parent);
        break;
    case 244:
        face = make<CC5GeomChamferFace>(faceRecord, parent);
        break;
    case 246:
        face = make<CC5GeomLinearTransformFace>(faceRecord, parent);
        break;
    case 251:
        face = make<CC5GeomSpecFace>(faceRecord, parent);
        break;
    // As in the other switches, an unknown code is not an error here. A caller that must report
    // unsupported faces has to do so on seeing null.
    default:
        break;
    }
    return std::unique_ptr<CC5GeomBoundedSurface>(face);
}
