/*
 * Decodes a record that holds four surface limits and an affine map of twelve doubles, and answers
 * queries on it by record index. The queries fetch the decoded form through one helper and return
 * kNullId, with the outputs untouched, when there is none. Evaluation asks the support surface
 * record for its point and derivatives, then sends each through the map, with the translation
 * added to the point alone.
 */
#include "reader/cgm/cgm_linear_transform_surface_records.h"

#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_support_surface.h"
#include "reader/util/null_id.h"

namespace {

// Index of T in the matrix: C0, C1 and C2 fill entries 0 to 8, so T lies at 9, 10 and 11.
constexpr size_t kTranslation = 9;

const CC5CgmLinearTransformSurfaceForm* transformForm(int32_t i)
{
    return getCgmDecodedForm<CC5CgmLinearTransformSurfaceForm>(i);
}

// The two member pointers choose the limit, so the four limit getters share one lookup. Either
// output may be null, which skips that half of the limit.
int32_t copyLimit(int32_t i, int32_t CC5CgmLinearTransformSurfaceForm::*span,
                  double CC5CgmLinearTransformSurfaceForm::*local, int32_t* outSpan, double* outLocal)
{
    const CC5CgmLinearTransformSurfaceForm* form = transformForm(i);
    if (!form)
        return kNullId;
    if (outSpan)
        *outSpan = form->*span;
    if (outLocal)
        *outLocal = form->*local;
    return 0;
}

// out = the linear part applied to d, plus T when withTranslation.
void applyMap(const CC5CgmLinearTransformSurfaceForm& form, const double d[3], bool withTranslation, double out[3])
{
    const std::array<double, 12>& m = form.matrix;
    for (size_t k = 0; k < 3; ++k) {
        // The columns lie one after another, so component k takes entries k, 3 + k and 6 + k: for
        // k = 1 that is d[0] * m[1] + d[1] * m[4] + d[2] * m[7]. out is written while d is still
        // being read, so they must be different arrays.
        out[k] = d[0] * m[k] + d[1] * m[3 + k] + d[2] * m[6 + k];
        if (withTranslation)
            out[k] += m[kTranslation + k];
    }
}

int32_t transform(int32_t i, const double d[3], bool withTranslation, double out[3])
{
    const CC5CgmLinearTransformSurfaceForm* form = transformForm(i);
    if (!form)
        return kNullId;
    applyMap(*form, d, withTranslation, out);
    return 0;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeLinearTransformSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmLinearTransformSurfaceForm>();
    // The reads follow the stored order and must keep it: both starts before both ends, u before
    // v, the doubles before the span numbers, the matrix last.
    form->uStart = payload.float64();
    form->vStart = payload.float64();
    form->uEnd = payload.float64();
    form->vEnd = payload.float64();
    form->uStartSpan = payload.int32();
    form->vStartSpan = payload.int32();
    form->uEndSpan = payload.int32();
    form->vEndSpan = payload.int32();
    payload.float64s(12, form->matrix.data());
    return form;
}

int32_t getLinearTransformSurfaceUMinLimit(int32_t i, int32_t* span, double* local)
{
    return copyLimit(i, &CC5CgmLinearTransformSurfaceForm::uStartSpan, &CC5CgmLinearTransformSurfaceForm::uStart,
                     span, local);
}

int32_t getLinearTransformSurfaceVMinLimit(int32_t i, int32_t* span, double* local)
{
    return copyLimit(i, &CC5CgmLinearTransformSurfaceForm::vStartSpan, &CC5CgmLinearTransformSurfaceForm::vStart,
                     span, local);
}

int32_t getLinearTransformSurfaceUMaxLimit(int32_t i, int32_t* span, double* local)
{
    return copyLimit(i, &CC5CgmLinearTransformSurfaceForm::uEndSpan, &CC5CgmLinearTransformSurfaceForm::uEnd, span,
                     local);
}

int32_t getLinearTransformSurfaceVMaxLimit(int32_t i, int32_t* span, double* local)
{
    return copyLimit(i, &CC5CgmLinearTransformSurfaceForm::vEndSpan, &CC5CgmLinearTransformSurfaceForm::vEnd, span,
                     local);
}

int32_t transformLinearTransformSurfacePoint(int32_t i, const double p[3], double out[3])
{
    return transform(i, p, true, out);
}

int32_t transformLinearTransformSurfaceFirstDeriv(int32_t i, const double d[3], double out[3])
{
    return transform(i, d, false, out);
}

// The map's linear part is constant, so second derivatives go through it just as first ones do,
// with no extra term.
int32_t transformLinearTransformSurfaceSecondDeriv(int32_t i, const double d[3], double out[3])
{
    return transform(i, d, false, out);
}

int32_t getLinearTransformSurfaceMatrix(int32_t i, double out[12])
{
    const CC5CgmLinearTransformSurfaceForm* form = transformForm(i);
    if (!form)
        return kNullId;
    for (size_t k = 0; k < 12; ++k)
        out[k] = form->matrix[k];
    return 0;
}

int32_t evalLinearTransformSurfaceDerivs(int32_t i, double u, double v, double P[3], double Du[3], double Dv[3],
                                         double Duu[3], double Duv[3], double Dvv[3])
{
    const CC5CgmLinearTransformSurfaceForm* form = transformForm(i);
    if (!form)
        return kNullId;
    // The support writes to local arrays because applyMap cannot work in place. A null output is
    // handed on as null, so the support is not asked for it.
    double local[6][3];
    double* outputs[6] = {P, Du, Dv, Duu, Duv, Dvv};
    double* wanted[6];
    for (int k = 0; k < 6; ++k)
        wanted[k] = outputs[k] ? local[k] : nullptr;
    if (evalCgmSurfaceRecord(getSupportSurfaceRecord(i), u, v, wanted[0], wanted[1], wanted[2], wanted[3],
                             wanted[4], wanted[5]) != 0)
        return kNullId;
    // Reached after the support has succeeded, so a failed evaluation leaves the caller's arrays
    // as they were. k == 0 is the point, the one result that takes T.
    for (int k = 0; k < 6; ++k)
        if (outputs[k])
            applyMap(*form, local[k], k == 0, outputs[k]);
    return 0;
}
