#pragma once

#include <memory>

#include "reader/entities/c5_geom_curve.h"
#include "reader/entities/c5_geom_edge_curve.h"

// Curves that the translator samples and fits: linear spirals (record type
// 105), procedural offset curves (110) and law curves in a support surface's
// parameter plane (155).

// A planar spiral whose radius runs linearly with the angle, its parameter.
class CC5GeomSpiralCurve : public CC5GeomCurve {
public:
    CC5GeomSpiralCurve(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double t, double P[3], double D1[3], double D2[3]) override;
    // Linear between the stored range and the angles; -1e38 when either has
    // equal ends.
    double mapParameter(double t, int order) override;
    double unmapParameter(double t, int order) override;
    double getStartParam() override;
    double getEndParam() override;
};

// A basis curve moved by the record's distance along a computed normal, in the
// basis curve's parameter, with numerical derivatives. Without a basis curve
// (none, or a chain of procedural curves deeper than the record layer's
// evaluation bound) the parameters are -1e38, the span queries kNullId and
// evalPoint 0.
class CC5GeomProceduralCurve : public CC5GeomCurve {
public:
    CC5GeomProceduralCurve(int32_t record, CC5Entity* parent);
    int getType() const override;
    int evalPoint(double t, double P[3], double D1[3], double D2[3]) override;
    double mapParameter(double t, int order) override;
    double unmapParameter(double t, int order) override;
    int getSpanCount() override;
    double getStartParam() override;
    double getEndParam() override;
    int findSpan(double t, double* localT) override;
    double spanToCurveParam(double localT, int span) override;
    int mapSpanIndex(int spanNumber) override;

    // The basis curve with this curve's parent; null as above.
    std::unique_ptr<CC5GeomCurve> createBasisCurve();
    double getOffset();

private:
    // The offset point at t: 1, or the basis curve's failure.
    int offsetPoint(double t, double P[3]);
};

// u and v given by two laws of the stored parameter.
class CC5GeomEquationalCurveEdge : public CC5GeomEdgeCurve {
public:
    CC5GeomEquationalCurveEdge(int32_t record, CC5Entity* parent);
    int getType() const override;
    double getStartParam() override;
    double getEndParam() override;
    int getUVBox(double t0, double t1, double* umin, double* umax, double* vmin, double* vmax) override;

protected:
    int evalStoredUV(CC5GeomSurface& support, double t, double uv[2], double duv[2], double d2uv[2]) override;
};
