/*
 * Decodes a curve given by two laws, one for u and one for v, and evaluates both to get points,
 * derivatives and ranges. The u law always goes first, and its failure code is returned before the
 * v law is touched.
 */
#include "reader/cgm/cgm_equational_curve_records.h"

#include <limits>

#include "reader/cgm/cgm_law_extrema.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

const CC5CgmEquationalCurveEdgeForm* curveForm(int32_t i)
{
    return getCgmDecodedForm<CC5CgmEquationalCurveEdgeForm>(i);
}

// One coordinate of the curve into component k of each requested output.
int32_t evalCoordinate(const CC5CgmLawTree& law, double t, size_t k, double* P, double* D1, double* D2)
{
    // A null output must stay null: for k = 1, adding k first would give a non-null address that
    // the law would take for a real output.
    return evalLawTree(law, t, P ? P + k : nullptr, D1 ? D1 + k : nullptr, D2 ? D2 + k : nullptr);
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeEquationalCurveEdgeRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmEquationalCurveEdgeForm>();
    form->start = payload.float64();
    form->end = payload.float64();
    payload.float64s(2, form->values.data());
    // The v law's tree starts where the u law's ends, so the u law has to be read first.
    readLawTree(payload, form->uLaw);
    readLawTree(payload, form->vLaw);
    return form;
}

double getEquationalCurveEdgeStartParam(int32_t i)
{
    const CC5CgmEquationalCurveEdgeForm* form = curveForm(i);
    // The result is the parameter itself, with no status beside it; NaN equals nothing, so callers
    // need an isnan test.
    return form ? form->start : std::numeric_limits<double>::quiet_NaN();
}

double getEquationalCurveEdgeEndParam(int32_t i)
{
    const CC5CgmEquationalCurveEdgeForm* form = curveForm(i);
    return form ? form->end : std::numeric_limits<double>::quiet_NaN();
}

int32_t evalEquationalCurveEdgeDerivs(int32_t i, double t, double P[2], double D1[2], double D2[2])
{
    const CC5CgmEquationalCurveEdgeForm* form = curveForm(i);
    if (!form)
        return kNullId;
    const int32_t status = evalCoordinate(form->uLaw, t, 0, P, D1, D2);
    if (status != 0)
        return status;
    // If this law fails, the u components may already have been written; use the outputs only on
    // status 0.
    return evalCoordinate(form->vLaw, t, 1, P, D1, D2);
}

int32_t evalEquationalCurveEdgeUVBox(int32_t i, double t0, double t1, double* umin, double* umax, double* vmin,
                                     double* vmax)
{
    const CC5CgmEquationalCurveEdgeForm* form = curveForm(i);
    if (!form)
        return kNullId;
    const int32_t status = evalLawTreeRange(form->uLaw, t0, t1, umin, umax);
    if (status != 0)
        return status;
    return evalLawTreeRange(form->vLaw, t0, t1, vmin, vmax);
}
