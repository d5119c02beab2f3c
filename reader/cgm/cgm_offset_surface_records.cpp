/*
 * Decodes two kinds of offset surface record and evaluates the offset of a support surface given
 * as a callable. The record evaluator wraps its support record in a lambda and passes it on with
 * the stored distance and ranges. The shared routine then moves the support's point along the unit
 * cross product of the two first derivatives. A null derivative would make that product zero, so
 * one is fetched from close by first.
 */
#include "reader/cgm/cgm_offset_surface_records.h"

#include <cmath>

#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_support_surface.h"
#include "reader/numerics/vector_helpers.h"
#include "reader/util/null_id.h"

namespace {

// The retries for a null first derivative start one tenfold step above this and
// go on while the step stays below the limit.
constexpr double kFirstRetryStep = 1e-12;
// Tested after a try, on the step just used, so a step of 1e-3 still leads on to one near 1e-2.
constexpr double kRetryLimit = 0.01;

// The member pointer also fixes Form, so the field asked for decides which record type is
// accepted.
template <typename Form>
int32_t copyValue(int32_t i, double Form::*value, double* out)
{
    const auto* form = getCgmDecodedForm<Form>(i);
    if (!form)
        return kNullId;
    if (out)
        *out = form->*value;
    return 0;
}

// k must be 0 to 3 and is not checked here. The getters number these values from 2, so
// getOffsetSurfaceValue2 reads values[0].
int32_t copyOffsetValue(int32_t i, size_t k, double* out)
{
    const auto* form = getCgmDecodedForm<CC5CgmOffsetSurfaceForm>(i);
    if (!form)
        return kNullId;
    if (out)
        *out = form->values[k];
    return 0;
}

// Replaces a null derivative of the support by the one a little way towards the
// middle of the range [start, end] of the other parameter. alongV: Du is
// replaced, stepping v; otherwise Dv, stepping u.
void replaceNullDerivative(const CC5CgmSurfaceEvaluation& support, double u, double v, bool alongV, double start,
                           double end, double D[3])
{
    const double at = alongV ? v : u;
    const double middle = (start + end) / 2;
    // The sign leads away from the nearer end of the range. On [0, 1], v = 1 lies past the middle
    // 0.5 and samples 1 - 1e-11, then 1 - 1e-10; v = 0 samples 1e-11 upwards.
    double step = at <= middle ? kFirstRetryStep : -kFirstRetryStep;
    do {
        // Each step is measured from the original u or v, not from the last sample.
        step = step * 10;
        if (alongV)
            support(u, v + step, nullptr, D, nullptr, nullptr, nullptr, nullptr);
        else
            support(u + step, v, nullptr, nullptr, D, nullptr, nullptr, nullptr);
    } while (isNullVector(D) && std::fabs(step) < kRetryLimit);
}

void copyVector(const double in[3], double* out)
{
    if (out)
        for (int m = 0; m < 3; ++m)
            out[m] = in[m];
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeOffsetSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmOffsetSurfaceForm>();
    form->distance = payload.float64();
    form->word = payload.int16();
    payload.float64s(4, form->values.data());
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeProceduralOffsetSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmProceduralOffsetSurfaceForm>();
    form->distance = payload.float64();
    // Stored corner by corner, start (u, v) and then end (u, v), whereas evalOffsetOfSupport takes
    // its limits range by range: uStart, uEnd, vStart, vEnd.
    form->uStart = payload.float64();
    form->vStart = payload.float64();
    form->uEnd = payload.float64();
    form->vEnd = payload.float64();
    return form;
}

int32_t getOffsetSurfaceDistance(int32_t i, double* out)
{
    return copyValue(i, &CC5CgmOffsetSurfaceForm::distance, out);
}

int32_t getOffsetSurfaceValue2(int32_t i, double* out)
{
    return copyOffsetValue(i, 0, out);
}

int32_t getOffsetSurfaceValue3(int32_t i, double* out)
{
    return copyOffsetValue(i, 1, out);
}

int32_t getOffsetSurfaceValue4(int32_t i, double* out)
{
    return copyOffsetValue(i, 2, out);
}

int32_t getOffsetSurfaceValue5(int32_t i, double* out)
{
    return copyOffsetValue(i, 3, out);
}

int32_t getProceduralOffsetSurfaceDistance(int32_t i, double* out)
{
    return copyValue(i, &CC5CgmProceduralOffsetSurfaceForm::distance, out);
}

int32_t getProceduralOffsetSurfaceUMin(int32_t i, double* out)
{
    return copyValue(i, &CC5CgmProceduralOffsetSurfaceForm::uStart, out);
}

int32_t getProceduralOffsetSurfaceUMax(int32_t i, double* out)
{
    return copyValue(i, &CC5CgmProceduralOffsetSurfaceForm::uEnd, out);
}

int32_t getProceduralOffsetSurfaceVMin(int32_t i, double* out)
{
    return copyValue(i, &CC5CgmProceduralOffsetSurfaceForm::vStart, out);
}

int32_t getProceduralOffsetSurfaceVMax(int32_t i, double* out)
{
    return copyValue(i, &CC5CgmProceduralOffsetSurfaceForm::vEnd, out);
}

int32_t evalOffsetOfSupport(const CC5CgmSurfaceEvaluation& support, double distance, double uStart, double uEnd,
                            double vStart, double vEnd, double u, double v, double P[3], double Du[3], double Dv[3],
                            double Duu[3], double Duv[3], double Dvv[3])
{
    // The point and first derivatives go to locals because the offset needs them even when the
    // caller passes null for Du or Dv. The second derivatives go straight to the caller's
    // pointers, so the callable must accept null there, and they may already be written when a
    // missing normal makes the call fail.
    double Ps[3], Su[3], Sv[3];
    if (support(u, v, Ps, Su, Sv, Duu, Duv, Dvv) != 0)
        return kNullId;
    // Null derivatives are replaced only when the point is wanted; without P, Du and Dv come back
    // just as the support gave them.
    if (P) {
        // At a pole a whole line of constant v shrinks to one point, so Su vanishes all along it.
        // Moving in u would stay on that point, hence the step in v.
        if (isNullVector(Su))
            replaceNullDerivative(support, u, v, true, vStart, vEnd, Su);
        if (isNullVector(Sv))
            replaceNullDerivative(support, u, v, false, uStart, uEnd, Sv);
        double N[3];
        crossProduct(Su, Sv, N);
        // Without a normal the offset has no direction.
        if (N[0] == 0 && N[1] == 0 && N[2] == 0)
            return kNullId;
        // Unit length makes distance a true length: Su = (2, 0, 0) and Sv = (0, 3, 0) give N = (0,
        // 0, 6), scaled to (0, 0, 1), and a distance of 5 moves the point by (0, 0, 5). A negative
        // distance moves it to the other side.
        normalizeComponents(&N[0], &N[1], &N[2]);
        for (int m = 0; m < 3; ++m)
            P[m] = Ps[m] + distance * N[m];
    }
    copyVector(Su, Du);
    copyVector(Sv, Dv);
    return 0;
}

int32_t evalProceduralOffsetSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                          double Duu[3], double Duv[3], double Dvv[3])
{
    const auto* form = getCgmDecodedForm<CC5CgmProceduralOffsetSurfaceForm>(i);
    const int32_t support = getSupportSurfaceRecord(i);
    if (!form || support == kNullId)
        return kNullId;
    // The offset shares its support's parameters, so u and v pass through unchanged.
    const auto record = [support](double su, double sv, double* p, double* du, double* dv, double* duu, double* duv,
                                  double* dvv) { return evalCgmSurfaceRecord(support, su, sv, p, du, dv, duu, duv, dvv); };
    return evalOffsetOfSupport(record, form->distance, form->uStart, form->uEnd, form->vStart, form->vEnd, u, v, P,
                               Du, Dv, Duu, Duv, Dvv);
}
