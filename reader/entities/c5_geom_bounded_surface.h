#pragma once

#include <memory>
#include <vector>

#include "reader/cgm/cgm_record_access.h"
#include "reader/entities/c5_geom_analytic_surfaces.h"
#include "reader/entities/c5_geom_bspline_surface.h"
#include "reader/entities/c5_geom_piecewise_surfaces.h"
#include "reader/entities/c5_geom_procedural_surfaces.h"
#include "reader/entities/c5_geom_swept_surfaces.h"

class CC5LoopEntity;

// The entity of one face: a face record whose reference 0 is its basis surface
// and whose further references are its loops. It caches the (u, v) box of loop
// 0, the face's box; everything else is made per call.
class CC5GeomBoundedSurface : public CC5Entity {
public:
    CC5GeomBoundedSurface() = default;
    CC5GeomBoundedSurface(int32_t faceRecord, CC5Entity* parent);

    // The basis surface, then the loops unless the face is unbounded.
    int exportEntity() override;
    // The layer of the feature of the face's B-rep cell, -1 without one.
    int getLayer() override;
    // A new basis surface with this face as parent; null without reference 0.
    virtual std::unique_ptr<CC5GeomSurface> getSurface() = 0;
    // The box of loop 0 (cached once a loop gave it whole); 0 without loop 0.
    virtual int getUVRange(double* uMin, double* uMax, double* vMin, double* vMax);
    // The basis surface's full ranges; -1e38 without basis surface.
    virtual double getUMin();
    virtual double getUMax();
    virtual double getVMin();
    virtual double getVMax();

    int getLoopCount();
    // A new loop on reference i + 1 with this face's show state; null when missing.
    CC5LoopEntity* getLoop(int index);
    std::vector<std::unique_ptr<CC5LoopEntity>> getLoops();
    // 0 for an unbounded record kind, a face without box, or a box at least
    // 1999999 wide in both directions.
    int hasFiniteExtent();
    // The skin's sense of this face: 1 reversed, 0 not, -1 outside a skin.
    int isReversedInSkin();
    // The display colour by the path of the face's owners; found is set where a
    // path decides it.
    void getFaceColor(int rgb[3], int* found);

private:
    double rangeOf(double (CC5GeomSurface::*range)());

    double box_[4] = {1e38, -1e38, 1e38, -1e38};  // uMin, uMax, vMin, vMax
};

// One face class per surface code: entity type 1000 + code over the surface
// class of that code.
template <int Code, class Surface>
class CC5GeomFaceOf : public CC5GeomBoundedSurface {
public:
    CC5GeomFaceOf() = default;
    CC5GeomFaceOf(int32_t faceRecord, CC5Entity* parent) : CC5GeomBoundedSurface(faceRecord, parent)
    {
        createExportEntity();
    }
    int getType() const override { return kEntityBoundedCurveBase + Code; }
    std::unique_ptr<CC5GeomSurface> getSurface() override
    {
        const int32_t record = getCgmRecordFirstRef(getId());
        if (record == kNullId)
            return nullptr;
        return std::make_unique<Surface>(record, this);
    }
};

using CC5GeomPlanarFace = CC5GeomFaceOf<200, CC5GeomPlanarSurface>;
using CC5GeomCylindricalFace = CC5GeomFaceOf<201, CC5GeomCylindricalSurface>;
using CC5GeomConicalFace = CC5GeomFaceOf<202, CC5GeomConicalSurface>;
using CC5GeomSphericalFace = CC5GeomFaceOf<203, CC5GeomSphericalSurface>;
using CC5GeomToroidalFace = CC5GeomFaceOf<204, CC5GeomToroidalSurface>;
using CC5GeomExtrudeFace = CC5GeomFaceOf<210, CC5GeomExtrudeSurface>;
using CC5GeomRevolveFace = CC5GeomFaceOf<211, CC5GeomRevolveSurface>;
using CC5GeomSweptFace = CC5GeomFaceOf<212, CC5GeomSweptSurface>;
using CC5GeomProceduralOffsetFace = CC5GeomFaceOf<215, CC5GeomProceduralOffsetSurface>;
using CC5GeomFilletCRFace = CC5GeomFaceOf<216, CC5GeomFilletCRSurface>;
using CC5GeomBSplineFace = CC5GeomFaceOf<231, CC5GeomBSplineSurface>;
using CC5GeomFilletFace = CC5GeomFaceOf<241, CC5GeomFilletSurface>;
using CC5GeomDraftFace = CC5GeomFaceOf<242, CC5GeomDraftSurface>;
using CC5GeomRuledFace = CC5GeomFaceOf<243, CC5GeomRuledSurface>;
using CC5GeomChamferFace = CC5GeomFaceOf<244, CC5GeomChamferSurface>;
using CC5GeomLinearTransformFace = CC5GeomFaceOf<246, CC5GeomLinearTransformSurface>;
using CC5GeomSpecFace = CC5GeomFaceOf<251, CC5GeomSpecSurface>;

// A face on an offset surface, which can also give the surface below its chain
// of offsets.
class CC5GeomOffsetFace : public CC5GeomFaceOf<214, CC5GeomOffsetSurface> {
public:
    using CC5GeomFaceOf<214, CC5GeomOffsetSurface>::CC5GeomFaceOf;
    // The first surface below the chain of offset surfaces (each offsetting its
    // second reference) that is no offset, with the sum of the chain's
    // distances; null when a surface of the chain has no class, an offset has
    // no second reference, or the chain is longer than kOffsetFaceChainLimit.
    virtual std::unique_ptr<CC5GeomSurface> getBaseSurface(double* totalOffset);
};

constexpr int kOffsetFaceChainLimit = 8;
