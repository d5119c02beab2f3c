/*
 * Decodes a cone record into a form and answers queries about it by record index. The decoder
 * fills the form straight from the payload; the getters and maps then look it up through coneAt
 * and return a null value when there is none. Stored v limits are kept as read and turned into the
 * surface's v on request, so surfaceV and conicalSurfaceVToRecordV have to stay inverses of each
 * other.
 */
#include "reader/cgm/cgm_conical_surface_records.h"

#include <cmath>

#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kUnitScaleTolerance = 1e-8;

// Null when record i has no decoded cone, so callers test the result before they touch a field.
const CC5CgmConicalSurfaceForm* coneAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmConicalSurfaceForm>(i);
}

// Undoes stored v = v * vScale + vOffset, so the offset comes off before the division. With scale
// 2 and offset 3, a stored 11 gives (11 - 3) / 2 = 4.
double surfaceV(const CC5CgmConicalSurfaceForm& cone, double storedV)
{
    return (storedV - cone.vOffset) / cone.vScale;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeConicalSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto cone = std::make_unique<CC5CgmConicalSurfaceForm>();
    // Each read takes the next values of the payload, so these statements must keep the stored
    // field order; swapping two of them still compiles but puts values into the wrong fields.
    payload.float64s(3, cone->origin.data());
    payload.float64s(3, cone->xAxis.data());
    payload.float64s(3, cone->yAxis.data());
    payload.float64s(3, cone->zAxis.data());
    cone->storedAngle = payload.float64();
    cone->radius = payload.float64();
    cone->uStart = payload.float64();
    cone->uEnd = payload.float64();
    cone->vStart = payload.float64();
    cone->vEnd = payload.float64();
    cone->uScale = payload.float64();
    cone->vScale = payload.float64();
    cone->vOffset = payload.float64();
    payload.float64s(2, cone->trailing.data());
    return cone;
}

int32_t getConicalSurfaceOrigin(int32_t i, double out[3])
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValues(cone->origin.data(), 3, out) : kNullId;
}

int32_t getConicalSurfaceXAxis(int32_t i, double out[3])
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValues(cone->xAxis.data(), 3, out) : kNullId;
}

int32_t getConicalSurfaceYAxis(int32_t i, double out[3])
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValues(cone->yAxis.data(), 3, out) : kNullId;
}

int32_t getConicalSurfaceZAxis(int32_t i, double out[3])
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValues(cone->zAxis.data(), 3, out) : kNullId;
}

int32_t getConicalSurfaceRadius(int32_t i, double* out)
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValue(cone->radius, out) : kNullId;
}

int32_t getConicalSurfaceHalfAngle(int32_t i, double* out)
{
    const auto* cone = coneAt(i);
    // The form keeps the complement of the half-angle: a stored 1.0 gives about 0.5708 rad.
    return cone ? writeFormValue(kHalfPi - cone->storedAngle, out) : kNullId;
}

int32_t getConicalSurfaceUScale(int32_t i, double* out)
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValue(cone->uScale, out) : kNullId;
}

int32_t getConicalSurfaceUMin(int32_t i, double* out)
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValue(cone->uStart, out) : kNullId;
}

int32_t getConicalSurfaceUMax(int32_t i, double* out)
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValue(cone->uEnd, out) : kNullId;
}

int32_t getConicalSurfaceVMin(int32_t i, double* out)
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValue(surfaceV(*cone, cone->vStart), out) : kNullId;
}

int32_t getConicalSurfaceVMax(int32_t i, double* out)
{
    const auto* cone = coneAt(i);
    return cone ? writeFormValue(surfaceV(*cone, cone->vEnd), out) : kNullId;
}

int32_t isConicalSurfaceParamScaled(int32_t i)
{
    const auto* cone = coneAt(i);
    if (!cone)
        return kNullId;
    // Only v is tested; the u scale has no influence on the answer. An offset of 1e-9 with scale 1
    // counts as unscaled and gives 0.
    return std::fabs(cone->vOffset) > kUnitScaleTolerance || std::fabs(cone->vScale - 1) > kUnitScaleTolerance;
}

double conicalSurfaceUToRecordU(int32_t i, double u)
{
    const auto* cone = coneAt(i);
    return cone ? u * cone->uScale : kNullIdValue;
}

double recordUToConicalSurfaceU(int32_t i, double u)
{
    const auto* cone = coneAt(i);
    return cone ? u / cone->uScale : kNullIdValue;
}

double conicalSurfaceVToRecordV(int32_t i, double v, int32_t withoutOffset)
{
    const auto* cone = coneAt(i);
    if (!cone)
        return kNullIdValue;
    // A difference of two v values must go without the offset: with scale 2 and offset 3, a step
    // of 1 is a stored step of 2, while the position 4 is stored as 11.
    return withoutOffset ? v * cone->vScale : v * cone->vScale + cone->vOffset;
}

double recordVToConicalSurfaceV(int32_t i, double v, int32_t withoutOffset)
{
    const auto* cone = coneAt(i);
    if (!cone)
        return kNullIdValue;
    return withoutOffset ? v / cone->vScale : surfaceV(*cone, v);
}
