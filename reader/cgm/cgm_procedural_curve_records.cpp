/*
 * Decodes an offset curve record and evaluates it through its basis curve. offsetPoint takes the
 * basis point and tangent, gets the unit normal from evalProceduralCurveOffsetNormal and moves the
 * point along it. Derivatives are numerical: evalOffsetCurveDerivs samples a point function around
 * the parameter, and the second derivative is the difference of first derivatives. The parameter
 * range comes from the basis curve and is needed only for derivatives.
 */
#include "reader/cgm/cgm_procedural_curve_records.h"

#include <cmath>

#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "reader/numerics/finite_difference.h"
#include "reader/numerics/vector_helpers.h"
#include "reader/util/null_id.h"

namespace {

constexpr int32_t kAxisKind = 2;
constexpr int kBlockDoubles = 12;
// The point takes doubles 0 to 2 of the block and the axis doubles 9 to 11, its last three.
constexpr size_t kBlockPoint = 0;
constexpr size_t kBlockAxis = 9;

// Steps of the numerical derivatives and how far inside the range they are taken.
constexpr double kFirstStep = 1e-7;
// The differences sample up to two steps either side of t, so the margin may not be less than 2 *
// 1e-7.
constexpr double kFirstMargin = 2e-7;
constexpr double kSecondStep = 1e-4;
// The outermost samples lie 2e-4 from t, which leaves them 2e-4 inside the range. firstDerivative
// therefore does not move them, which would spoil their even spacing.
constexpr double kSecondMargin = 4e-4;

const CC5CgmProceduralCurveForm* curveForm(int32_t i)
{
    return getCgmDecodedForm<CC5CgmProceduralCurveForm>(i);
}

int32_t copyValue(int32_t i, double CC5CgmProceduralCurveForm::*value, double* out)
{
    const CC5CgmProceduralCurveForm* form = curveForm(i);
    if (!form)
        return kNullId;
    if (out)
        *out = form->*value;
    return 0;
}

int32_t offsetPoint(int32_t i, double t, double P[3])
{
    const CC5CgmProceduralCurveForm* form = curveForm(i);
    if (!form)
        return kNullId;
    double C[3], T[3];
    // A null tangent has no direction to normalize, so the point is refused rather than left
    // without an offset.
    if (evalCgmCurveRecord(getBasisCurveRecord(i), t, C, T, nullptr) != 0 || isNullVector(T))
        return kNullId;
    normalizeComponents(&T[0], &T[1], &T[2]);
    double N[3];
    // The status needs no test, as the form for i was found above. When N comes back as zero, the
    // result is the basis point itself.
    evalProceduralCurveOffsetNormal(i, C, T, N);
    for (int k = 0; k < 3; ++k)
        P[k] = C[k] + form->offset * N[k];
    return 0;
}

int32_t fivePoint(const CC5CgmCurvePointEvaluation& f, double t, double h, double out[3])
{
    double f1[3], f2[3], f3[3], f4[3];
    if (f(t - 2 * h, f1) != 0 || f(t - h, f2) != 0 || f(t + h, f3) != 0 || f(t + 2 * h, f4) != 0)
        return kNullId;
    return fivePointDerivative(h, f1, f2, f3, f4, out);
}

int32_t firstDerivative(const CC5CgmCurvePointEvaluation& point, double t0, double t1, double t, double out[3])
{
    if (!std::isfinite(t0) || !std::isfinite(t1))
        return kNullId;
    // On the range [0, 1], t = 0 moves to 2e-7 and the samples then run from 0 to 4e-7, so the
    // basis curve is not evaluated outside its range.
    if (t < t0 + kFirstMargin)
        t = t0 + kFirstMargin;
    else if (t > t1 - kFirstMargin)
        t = t1 - kFirstMargin;
    return fivePoint(point, t, kFirstStep, out);
}

int32_t secondDerivative(const CC5CgmCurvePointEvaluation& point, double t0, double t1, double t, double out[3])
{
    if (!std::isfinite(t0) || !std::isfinite(t1))
        return kNullId;
    if (t <= t0 + kSecondMargin)
        t = t0 + kSecondMargin;
    else if (t >= t1 - kSecondMargin)
        t = t1 - kSecondMargin;
    // Each of the four outer samples needs four points, 16 in all. Capturing by reference works
    // because fivePoint makes its calls before this function returns.
    const CC5CgmCurvePointEvaluation derivative = [&](double s, double D[3]) {
        return firstDerivative(point, t0, t1, s, D);
    };
    return fivePoint(derivative, t, kSecondStep, out);
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeProceduralCurveRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmProceduralCurveForm>();
    form->value0 = payload.float64();
    form->value1 = payload.float64();
    form->kind = payload.int32();
    form->offset = payload.float64();
    payload.float64s(3, form->direction.data());
    // Other kinds have no block in the stream and leave it empty, so kind has to be tested before
    // the block is indexed.
    if (form->kind == kAxisKind)
        form->block = payload.float64s(kBlockDoubles);
    return form;
}

int32_t getProceduralCurveOffset(int32_t i, double* out)
{
    return copyValue(i, &CC5CgmProceduralCurveForm::offset, out);
}

int32_t getProceduralCurveDirection(int32_t i, double out[3])
{
    const CC5CgmProceduralCurveForm* form = curveForm(i);
    if (!form)
        return kNullId;
    if (out)
        for (size_t k = 0; k < 3; ++k)
            out[k] = form->direction[k];
    return 0;
}

int32_t getProceduralCurveValue0(int32_t i, double* out)
{
    return copyValue(i, &CC5CgmProceduralCurveForm::value0, out);
}

int32_t getProceduralCurveValue1(int32_t i, double* out)
{
    return copyValue(i, &CC5CgmProceduralCurveForm::value1, out);
}

int32_t evalProceduralCurveOffsetNormal(int32_t i, const double P[3], const double T[3], double N[3])
{
    const CC5CgmProceduralCurveForm* form = curveForm(i);
    if (!form)
        return kNullId;
    N[0] = N[1] = N[2] = 0;
    double D[3] = {form->direction[0], form->direction[1], form->direction[2]};
    // A stored direction takes precedence; the block is consulted only when that direction is
    // null.
    if (isNullVector(D)) {
        if (form->kind != kAxisKind)
            return 0;
        const double* Q = &form->block[kBlockPoint];
        const double* A = &form->block[kBlockAxis];
        const double PQ[3] = {P[0] - Q[0], P[1] - Q[1], P[2] - Q[2]};
        // With Q = (0, 0, 0), A = (0, 0, 1) and P = (2, 0, 0), D is (0, 2, 0); a tangent (0, 0, 1)
        // then gives the normal (-1, 0, 0), towards the axis.
        crossProduct(A, PQ, D);
    }
    double normal[3];
    crossProduct(T, D, normal);
    // A tangent along the direction leaves no normal; dividing by its zero
    // length would give not-a-number coordinates instead of the null vector.
    if (isNullVector(normal))
        return 0;
    normalizeComponents(&normal[0], &normal[1], &normal[2]);
    for (int k = 0; k < 3; ++k)
        N[k] = normal[k];
    return 0;
}

int32_t getProceduralCurveStartParam(int32_t i, double* out)
{
    if (!curveForm(i))
        return kNullId;
    return getCgmCurveRecordStartParam(getBasisCurveRecord(i), out);
}

int32_t getProceduralCurveEndParam(int32_t i, double* out)
{
    if (!curveForm(i))
        return kNullId;
    return getCgmCurveRecordEndParam(getBasisCurveRecord(i), out);
}

int32_t evalOffsetCurveDerivs(const CC5CgmCurvePointEvaluation& point, double t0, double t1, double t, double P[3],
                              double D1[3], double D2[3])
{
    // The first failure skips the later steps. The point is taken at t itself, while derivatives
    // near an end are taken slightly inside the range.
    int32_t status = 0;
    if (P)
        status = point(t, P);
    if (D1 && status == 0)
        status = firstDerivative(point, t0, t1, t, D1);
    if (D2 && status == 0)
        status = secondDerivative(point, t0, t1, t, D2);
    return status;
}

int32_t evalProceduralCurve(int32_t i, double t, double P[3], double D1[3], double D2[3])
{
    if (!curveForm(i))
        return kNullId;
    double t0 = NAN, t1 = NAN;
    // A call for the point alone leaves the limits not-a-number and unread, so it can succeed even
    // when the basis curve gives no range.
    if (D1 || D2) {
        if (getProceduralCurveStartParam(i, &t0) != 0 || getProceduralCurveEndParam(i, &t1) != 0)
            return kNullId;
    }
    const CC5CgmCurvePointEvaluation point = [i](double s, double out[3]) { return offsetPoint(i, s, out); };
    return evalOffsetCurveDerivs(point, t0, t1, t, P, D1, D2);
}
