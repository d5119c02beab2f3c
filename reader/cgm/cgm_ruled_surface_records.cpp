/*
 * Decodes ruled surface records and evaluates them from their two boundary curves. The swept
 * section helpers read the six-coordinate spline, find the span of a u and give its quintics; this
 * code splits them into coordinates 0 to 2 for the first curve and 3 to 5 for the second.
 * Evaluation then interpolates linearly between the two curve points in v. Span numbers start at
 * 1, as findSweptSectionSpan returns them.
 */
#include "reader/cgm/cgm_ruled_surface_records.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/numerics/quintic_eval.h"
#include "reader/util/null_id.h"

namespace {

constexpr int kCoordinates = 6;
constexpr size_t kVStart = 2;
constexpr size_t kVEnd = 3;
constexpr size_t kFirstCurveV = 4;
constexpr size_t kSecondCurveV = 5;

const CC5CgmRuledSurfaceForm* ruledForm(int32_t i)
{
    return getCgmDecodedForm<CC5CgmRuledSurfaceForm>(i);
}

// A null out still gives 0, so a call without an output tells whether i is a ruled surface.
int32_t copyTail(int32_t i, size_t k, double* out)
{
    const CC5CgmRuledSurfaceForm* form = ruledForm(i);
    if (!form)
        return kNullId;
    if (out)
        *out = form->tail[k];
    return 0;
}

int32_t copyBreakpoint(int32_t i, bool last, double* out)
{
    const CC5CgmRuledSurfaceForm* form = ruledForm(i);
    return form ? writeSweptSectionULimit(form->sections, last, out) : kNullId;
}

// One boundary curve of span k at offset o: point and derivatives.
struct CurvePoint {
    // Derivatives are with respect to u: the offset is u minus a constant breakpoint, so no chain
    // factor is needed.
    double P[3], D1[3], D2[3];
};

// Pass firstCoordinate 0 for the first curve and 3 for the second. k must be a span number from
// findSweptSectionSpan, and o the offset that came with it.
CurvePoint boundaryCurve(const CC5CgmSweptSections& sections, int32_t k, double o, int firstCoordinate)
{
    double c[3][6];
    for (int m = 0; m < 3; ++m)
        sweptSectionSpanQuintic(sections, k, firstCoordinate + m, c[m]);
    CurvePoint point;
    evalQuintic3d(c[0], c[1], c[2], o, point.P, point.D1, point.D2);
    return point;
}

// The weight is not clamped, so a v outside the two curves extends the straight line beyond them.
void blend(const double a[3], const double b[3], double w, double* out)
{
    if (out)
        for (int m = 0; m < 3; ++m)
            out[m] = a[m] + w * (b[m] - a[m]);
}

void slope(const double a[3], const double b[3], double h, double* out)
{
    if (out)
        for (int m = 0; m < 3; ++m)
            out[m] = (b[m] - a[m]) / h;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeRuledSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmRuledSurfaceForm>();
    // The sections take a length that depends on their own count, so the tail can be reached only
    // after they have been read.
    readSweptSections(payload, kCoordinates, form->sections);
    payload.float64s(6, form->tail.data());
    return form;
}

int32_t getRuledSurfaceUMin(int32_t i, double* out)
{
    return copyBreakpoint(i, false, out);
}

int32_t getRuledSurfaceUMax(int32_t i, double* out)
{
    return copyBreakpoint(i, true, out);
}

int32_t getRuledSurfaceVMin(int32_t i, double* out)
{
    return copyTail(i, kVStart, out);
}

int32_t getRuledSurfaceVMax(int32_t i, double* out)
{
    return copyTail(i, kVEnd, out);
}

int32_t findRuledSurfaceSpanU(int32_t i, double u, double* offset)
{
    const CC5CgmRuledSurfaceForm* form = ruledForm(i);
    return form ? findSweptSectionSpan(form->sections, u, offset) : kNullId;
}

int32_t mapRuledSurfaceSpanIndex(int32_t i, int32_t k)
{
    const CC5CgmRuledSurfaceForm* form = ruledForm(i);
    // k is added without a range check; an offset of 10 and k = 2 give 12.
    return form ? form->sections.spanOffset + k : kNullId;
}

int32_t evalRuledSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3], double Duu[3],
                               double Duv[3], double Dvv[3])
{
    const CC5CgmRuledSurfaceForm* form = ruledForm(i);
    if (!form)
        return kNullId;
    double o = 0;
    const int32_t k = findSweptSectionSpan(form->sections, u, &o);
    const double h = form->tail[kSecondCurveV] - form->tail[kFirstCurveV];
    // Both tests must precede the work below: k serves as an index into the breakpoints, and h is
    // a divisor. The outputs stay untouched on this path.
    if (k == kNullId || h == 0)
        return kNullId;
    const CurvePoint c1 = boundaryCurve(form->sections, k, o, 0);
    const CurvePoint c2 = boundaryCurve(form->sections, k, o, 3);
    // With curves at v = 1 and v = 3, v = 1.5 gives w = 0.5 / 2 = 0.25, a quarter of the way from
    // the first curve to the second.
    const double w = (v - form->tail[kFirstCurveV]) / h;
    blend(c1.P, c2.P, w, P);
    blend(c1.D1, c2.D1, w, Du);
    // The rulings are straight, so the v derivative is the difference of the curve points over h
    // and does not depend on v. Duv applies the same rule to the first derivatives.
    slope(c1.P, c2.P, h, Dv);
    blend(c1.D2, c2.D2, w, Duu);
    slope(c1.D1, c2.D1, h, Duv);
    // The surface is linear in v, hence the second v derivative is exactly zero.
    if (Dvv)
        Dvv[0] = Dvv[1] = Dvv[2] = 0;
    return 0;
}
