/*
 * Decodes and evaluates a surface swept by circular arcs of constant radius. Quintic spans along u
 * give the arc's start point A, end point B, centre C and an angle law a. For a given u, the
 * evaluator finds the span, builds a frame in the arc's plane and turns by a * v / R from A
 * towards B. The limit, radius and span queries read the same decoded form.
 */
#include "reader/cgm/cgm_fillet_cr_surface_records.h"

#include <cmath>

#include "reader/cgm/cgm_record_table.h"
#include "reader/numerics/quintic_eval.h"
#include "reader/numerics/vector_helpers.h"
#include "reader/util/null_id.h"

namespace {

// Ten coordinates per section: A in 0 to 2, B in 3 to 5, C in 6 to 8 and the law in 9.
constexpr int kCoordinates = 10;
constexpr int kStartPoint = 0;  // A
constexpr int kEndPoint = 3;    // B
constexpr int kCentre = 6;      // C
constexpr int kLaw = 9;         // a
constexpr size_t kVStart = 2;
constexpr size_t kVEnd = 3;
constexpr size_t kRadius = 4;
constexpr int kPointsFlag = 1;
// Below this sum of magnitudes the section's normal is taken from the centre curve.
constexpr double kDegenerateNormal = 1e-40;

const CC5CgmFilletCRSurfaceForm* filletForm(int32_t i)
{
    return getCgmDecodedForm<CC5CgmFilletCRSurfaceForm>(i);
}

// A null out still returns 0, so the call can serve as a bare test of the record type.
int32_t copyValue(int32_t i, size_t k, double* out)
{
    const CC5CgmFilletCRSurfaceForm* form = filletForm(i);
    if (!form)
        return kNullId;
    if (out)
        *out = form->values[k];
    return 0;
}

int32_t copyBreakpoint(int32_t i, bool last, double* out)
{
    const CC5CgmFilletCRSurfaceForm* form = filletForm(i);
    return form ? writeSweptSectionULimit(form->sections, last, out) : kNullId;
}

struct Vec {
    double x[3] = {0, 0, 0};
};

Vec operator+(const Vec& a, const Vec& b)
{
    Vec r;
    for (int m = 0; m < 3; ++m)
        r.x[m] = a.x[m] + b.x[m];
    return r;
}

Vec operator-(const Vec& a, const Vec& b)
{
    Vec r;
    for (int m = 0; m < 3; ++m)
        r.x[m] = a.x[m] - b.x[m];
    return r;
}

Vec operator*(double s, const Vec& a)
{
    Vec r;
    for (int m = 0; m < 3; ++m)
        r.x[m] = s * a.x[m];
    return r;
}

Vec cross(const Vec& a, const Vec& b)
{
    Vec r;
    crossProduct(a.x, b.x, r.x);
    return r;
}

bool isDegenerate(const Vec& n)
{
    return std::fabs(n.x[0]) + std::fabs(n.x[1]) + std::fabs(n.x[2]) < kDegenerateNormal;
}

void store(const Vec& a, double* out)
{
    if (out)
        for (int m = 0; m < 3; ++m)
            out[m] = a.x[m];
}

// A point of the section's centre or ends at offset o of span k, with derivatives.
struct SweptPoint {
    Vec P, D1, D2;
};

// Takes three neighbouring coordinates from firstCoordinate on. The offset o is local to span k,
// so both must come from the same span search.
SweptPoint sweptPoint(const CC5CgmSweptSections& sections, int32_t k, double o, int firstCoordinate)
{
    double c[3][6];
    for (int m = 0; m < 3; ++m)
        sweptSectionSpanQuintic(sections, k, firstCoordinate + m, c[m]);
    SweptPoint point;
    evalQuintic3d(c[0], c[1], c[2], o, point.P.x, point.D1.x, point.D2.x);
    return point;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeFilletCRSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmFilletCRSurfaceForm>();
    readSweptSections(payload, kCoordinates, form->sections);
    payload.float64s(5, form->values.data());
    form->word = payload.int32();
    payload.float64s(2, form->pair.data());
    form->shortWord = payload.int16();
    form->flag = payload.byte();
    // The points are present only under this flag, and their number comes from the sections read
    // earlier. The product is formed in 64 bits: a count of 1,000,000,000 gives 3,000,000,000, too
    // much for 32.
    if (form->flag == kPointsFlag)
        form->points = payload.float64s(int64_t(form->sections.count) * 3);
    return form;
}

int32_t getFilletCRSurfaceUMin(int32_t i, double* out)
{
    return copyBreakpoint(i, false, out);
}

int32_t getFilletCRSurfaceUMax(int32_t i, double* out)
{
    return copyBreakpoint(i, true, out);
}

int32_t getFilletCRSurfaceVMin(int32_t i, double* out)
{
    return copyValue(i, kVStart, out);
}

int32_t getFilletCRSurfaceVMax(int32_t i, double* out)
{
    return copyValue(i, kVEnd, out);
}

int32_t getFilletCRSurfaceRadius(int32_t i, double* out)
{
    return copyValue(i, kRadius, out);
}

int32_t findFilletCRSurfaceSpanU(int32_t i, double u, double* offset)
{
    const CC5CgmFilletCRSurfaceForm* form = filletForm(i);
    return form ? findSweptSectionSpan(form->sections, u, offset) : kNullId;
}

int32_t mapFilletCRSurfaceSpanIndex(int32_t i, int32_t k)
{
    const CC5CgmFilletCRSurfaceForm* form = filletForm(i);
    // Shifts k by the form's span offset without a range check: offset 2 turns span 3 into 5.
    return form ? form->sections.spanOffset + k : kNullId;
}

int32_t evalFilletCRSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                  double Duu[3], double Duv[3], double Dvv[3])
{
    const CC5CgmFilletCRSurfaceForm* form = filletForm(i);
    if (!form)
        return kNullId;
    const double R = form->values[kRadius];
    double o = 0;
    const int32_t k = findSweptSectionSpan(form->sections, u, &o);
    // R is a divisor below, so a zero radius is turned away together with a failed span search.
    if (k == kNullId || R == 0)
        return kNullId;
    const SweptPoint A = sweptPoint(form->sections, k, o, kStartPoint);
    const SweptPoint B = sweptPoint(form->sections, k, o, kEndPoint);
    const SweptPoint C = sweptPoint(form->sections, k, o, kCentre);
    double law[6], a = 0, a1 = 0, a2 = 0;
    sweptSectionSpanQuintic(form->sections, k, kLaw, law);
    evalQuintic(law, o, &a, &a1, &a2);

    // With a = 1, v is arc length: R = 2 and v = pi give a quarter turn. At v = 0 the point is A.
    const double theta = a * v / R;
    const double c = std::cos(theta), s = std::sin(theta);
    const Vec E1 = (1 / R) * (A.P - C.P);
    const Vec E2 = (1 / R) * (B.P - C.P);
    // B serves only to orient the plane. This order makes E3 lean towards B, so a growing angle
    // leaves A the short way round. If A, B and C lie on one line, the product vanishes.
    Vec N = cross(E1, E2);
    if (isDegenerate(N))
        N = C.D1;
    // A centre curve that stands still leaves the section without a plane.
    if (isDegenerate(N))
        return kNullId;
    // Must follow the degeneracy tests, since a zero vector has no direction to scale.
    normalizeComponents(&N.x[0], &N.x[1], &N.x[2]);
    const Vec E3 = cross(N, E1);

    store(C.P + (R * c) * E1 + (R * s) * E3, P);
    const double av = a1 * v;
    if (Du || Dv) {
        // E1u is the u derivative of E1; F is that of E3 with N held fixed. The angle's own u
        // derivative is av / R, so R cancels in the terms with av.
        const Vec E1u = (1 / R) * (A.D1 - C.D1);
        const Vec F = cross(N, E1u);
        store(C.D1 + (R * c) * E1u + (R * s) * F - (s * av) * E1 + (c * av) * E3, Du);
        store((-s * a) * E1 + (c * a) * E3, Dv);
    }
    if (Duu || Duv || Dvv) {
        const Vec E1u = (1 / R) * (A.D1 - C.D1);
        const Vec F = cross(N, E1u);
        const Vec E1uu = (1 / R) * (A.D2 - C.D2);
        const Vec G = cross(N, E1uu);
        store(C.D2 + (R * c) * E1uu + (R * s) * G + 2 * ((c * av) * F - (s * av) * E1u) +
                  (c * a2 * v - s * av * av / R) * E3 - (s * a2 * v + c * av * av / R) * E1,
              Duu);
        store((c * a) * F - (s * a) * E1u + (c * a1 - s * a * av / R) * E3 - (s * a1 + c * a * av / R) * E1, Duv);
        // Points back from the arc to its centre, with length a * a / R when E1 and E3 are unit
        // vectors.
        store((-(a * a) / R) * (c * E1 + s * E3), Dvv);
    }
    return 0;
}
