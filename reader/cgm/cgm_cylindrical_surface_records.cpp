/*
 * Decodes a cylinder record and serves its frame, radius, limits and parameter maps by record
 * index. The limits stay in the form as stored and are converted when asked for, by the same
 * factors as the record-to-surface maps: u by uScale / radius, v by vScale. The scales multiply on
 * the way from record to surface, the reverse of the cone's convention, so formulas cannot be
 * carried over between the two unchanged.
 */
#include "reader/cgm/cgm_cylindrical_surface_records.h"

#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

const CC5CgmCylindricalSurfaceForm* cylinderAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmCylindricalSurfaceForm>(i);
}

// Turns an arc length into an angle: with radius 5 and uScale 1, a stored 10 gives 1 * 10 / 5 = 2
// rad.
double surfaceU(const CC5CgmCylindricalSurfaceForm& cylinder, double storedU)
{
    return cylinder.uScale * storedU / cylinder.radius;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeCylindricalSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto cylinder = std::make_unique<CC5CgmCylindricalSurfaceForm>();
    // Values are taken in stored order. No third axis follows yAxis; the next value is already the
    // radius.
    payload.float64s(3, cylinder->origin.data());
    payload.float64s(3, cylinder->xAxis.data());
    payload.float64s(3, cylinder->yAxis.data());
    cylinder->radius = payload.float64();
    cylinder->uStart = payload.float64();
    cylinder->uEnd = payload.float64();
    cylinder->vStart = payload.float64();
    cylinder->vEnd = payload.float64();
    cylinder->uScale = payload.float64();
    cylinder->vScale = payload.float64();
    return cylinder;
}

int32_t getCylindricalSurfaceOrigin(int32_t i, double out[3])
{
    const auto* cylinder = cylinderAt(i);
    return cylinder ? writeFormValues(cylinder->origin.data(), 3, out) : kNullId;
}

int32_t getCylindricalSurfaceXAxis(int32_t i, double out[3])
{
    const auto* cylinder = cylinderAt(i);
    return cylinder ? writeFormValues(cylinder->xAxis.data(), 3, out) : kNullId;
}

int32_t getCylindricalSurfaceYAxis(int32_t i, double out[3])
{
    const auto* cylinder = cylinderAt(i);
    return cylinder ? writeFormValues(cylinder->yAxis.data(), 3, out) : kNullId;
}

int32_t getCylindricalSurfaceRadius(int32_t i, double* out)
{
    const auto* cylinder = cylinderAt(i);
    return cylinder ? writeFormValue(cylinder->radius, out) : kNullId;
}

int32_t getCylindricalSurfaceUMin(int32_t i, double* out)
{
    const auto* cylinder = cylinderAt(i);
    return cylinder ? writeFormValue(surfaceU(*cylinder, cylinder->uStart), out) : kNullId;
}

int32_t getCylindricalSurfaceUMax(int32_t i, double* out)
{
    const auto* cylinder = cylinderAt(i);
    return cylinder ? writeFormValue(surfaceU(*cylinder, cylinder->uEnd), out) : kNullId;
}

int32_t getCylindricalSurfaceVMin(int32_t i, double* out)
{
    const auto* cylinder = cylinderAt(i);
    // v runs along the axis, so unlike u it takes the scale alone and no radius: vScale 2 turns a
    // stored 3 into 6.
    return cylinder ? writeFormValue(cylinder->vScale * cylinder->vStart, out) : kNullId;
}

int32_t getCylindricalSurfaceVMax(int32_t i, double* out)
{
    const auto* cylinder = cylinderAt(i);
    return cylinder ? writeFormValue(cylinder->vScale * cylinder->vEnd, out) : kNullId;
}

double cylindricalSurfaceUToRecordU(int32_t i, double u)
{
    const auto* cylinder = cylinderAt(i);
    // Inverse of surfaceU: radius 5 and uScale 1 take 2 rad back to the arc length 10.
    return cylinder ? u * cylinder->radius / cylinder->uScale : kNullIdValue;
}

double recordUToCylindricalSurfaceU(int32_t i, double u)
{
    const auto* cylinder = cylinderAt(i);
    // Same factor as surfaceU, so a stored limit mapped here agrees with the u limit getters.
    return cylinder ? u * cylinder->uScale / cylinder->radius : kNullIdValue;
}

double cylindricalSurfaceVToRecordV(int32_t i, double v)
{
    const auto* cylinder = cylinderAt(i);
    return cylinder ? v / cylinder->vScale : kNullIdValue;
}

double recordVToCylindricalSurfaceV(int32_t i, double v)
{
    const auto* cylinder = cylinderAt(i);
    return cylinder ? v * cylinder->vScale : kNullIdValue;
}
