#pragma once

#include <memory>

#include "reader/entities/c5_geom_surface.h"

// Surfaces defined by a construction whose geometry is carried by a support
// surface, the record's first reference: swept (212, and 247 which arrives as
// 212), offset (214), procedural offset (215), fillet (241), draft (242),
// chamfer (244), linear transform (246) and spec (251) surfaces. The
// base makes the support for each query and forwards it. Without a support
// (no surface reference, no class for it, or a chain of such supports deeper
// than the record layer's evaluation bound) the values are -1e38, counts and
// closure 0, and evalPoint 0.
class CC5GeomProceduralSurface : public CC5GeomSurface {
public:
    using CC5GeomSurface::CC5GeomSurface;

    double mapU(double u, int order) override;
    double unmapU(double u, int order) override;
    double mapV(double v, int order) override;
    double unmapV(double v, int order) override;
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    int getUSpanCount() override;
    int getVSpanCount() override;
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
    int isClosedU() override;
    int isClosedV() override;
    int isParamScaled() override;

    // The support with this surface's parent; null as above.
    std::unique_ptr<CC5GeomSurface> createSupportSurface();
    // The support's export; 0 without a support.
    int exportSupportSurface();

protected:
    // The export of the surfaces that stand for their support: the hook's
    // begin, the support's export, the hook's end.
    int exportThroughSupport();
};

// The kinds whose geometry is their support's, exported through it.
template <int Code>
class CC5GeomSupportedSurface : public CC5GeomProceduralSurface {
public:
    CC5GeomSupportedSurface(int32_t record, CC5Entity* parent) : CC5GeomProceduralSurface(record, parent)
    {
        createExportEntity();
    }
    int getType() const override { return Code; }
    int exportEntity() override { return exportThroughSupport(); }
};

using CC5GeomSweptSurface = CC5GeomSupportedSurface<212>;
using CC5GeomOffsetSurface = CC5GeomSupportedSurface<214>;
using CC5GeomFilletSurface = CC5GeomSupportedSurface<241>;
using CC5GeomDraftSurface = CC5GeomSupportedSurface<242>;
using CC5GeomChamferSurface = CC5GeomSupportedSurface<244>;
using CC5GeomSpecSurface = CC5GeomSupportedSurface<251>;

// The support moved along its unit normal by the record's distance, over the
// record's stored ranges turned into the support's parameters.
class CC5GeomProceduralOffsetSurface : public CC5GeomProceduralSurface {
public:
    CC5GeomProceduralOffsetSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    // Du, Dv and the second derivatives are the support's. 0 when the normal
    // cannot be formed.
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    int getUSpanCount() override;
    int getVSpanCount() override;
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;

    double getOffsetDistance();
};

// The support under the record's affine map, within limits given on the
// support as (span number, local parameter).
class CC5GeomLinearTransformSurface : public CC5GeomProceduralSurface {
public:
    CC5GeomLinearTransformSurface(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3], double Duv[3],
                  double Dvv[3]) override;
    double getUMin() override;
    double getUMax() override;
    double getVMin() override;
    double getVMax() override;
};
