/*
 * Decodes torus records and answers queries on them by record index. The decoder stores the fields
 * as read, and each query looks the form up again, so no state is kept between calls. Limits are
 * reported in stored parameters, and the conversion functions at the end carry values between
 * those and the surface's own parameters. An index that is no torus gives kNullId, or kNullIdValue
 * from the conversions.
 */
#include "reader/cgm/cgm_toroidal_surface_records.h"

#include <algorithm>

#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

// The one place where an index becomes a torus form; every query tests the result for null before
// using it.
const CC5CgmToroidalSurfaceForm* torusAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmToroidalSurfaceForm>(i);
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeToroidalSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    // The reads follow the stored order: frame, radii, u limits, v limits, then scales and offset.
    // The two pairs after the limits must be read even though no query here returns them, because
    // the fields behind them would otherwise be taken from the wrong place.
    auto torus = std::make_unique<CC5CgmToroidalSurfaceForm>();
    payload.float64s(3, torus->origin.data());
    payload.float64s(3, torus->xAxis.data());
    payload.float64s(3, torus->yAxis.data());
    payload.float64s(3, torus->zAxis.data());
    torus->majorRadius = payload.float64();
    torus->minorRadius = payload.float64();
    torus->uStart = payload.float64();
    torus->uEnd = payload.float64();
    payload.float64s(2, torus->afterULimits.data());
    payload.float64s(2, torus->vLimits.data());
    payload.float64s(2, torus->afterVLimits.data());
    torus->uScale = payload.float64();
    torus->vScale = payload.float64();
    torus->vOffset = payload.float64();
    return torus;
}

int32_t getToroidalSurfaceOrigin(int32_t i, double out[3])
{
    const auto* torus = torusAt(i);
    return torus ? writeFormValues(torus->origin.data(), 3, out) : kNullId;
}

int32_t getToroidalSurfaceXAxis(int32_t i, double out[3])
{
    const auto* torus = torusAt(i);
    return torus ? writeFormValues(torus->xAxis.data(), 3, out) : kNullId;
}

int32_t getToroidalSurfaceYAxis(int32_t i, double out[3])
{
    const auto* torus = torusAt(i);
    return torus ? writeFormValues(torus->yAxis.data(), 3, out) : kNullId;
}

int32_t getToroidalSurfaceZAxis(int32_t i, double out[3])
{
    const auto* torus = torusAt(i);
    return torus ? writeFormValues(torus->zAxis.data(), 3, out) : kNullId;
}

int32_t getToroidalSurfaceMajorRadius(int32_t i, double* out)
{
    const auto* torus = torusAt(i);
    return torus ? writeFormValue(torus->majorRadius, out) : kNullId;
}

int32_t getToroidalSurfaceMinorRadius(int32_t i, double* out)
{
    const auto* torus = torusAt(i);
    return torus ? writeFormValue(torus->minorRadius, out) : kNullId;
}

int32_t getToroidalSurfaceUScale(int32_t i, double* out)
{
    const auto* torus = torusAt(i);
    return torus ? writeFormValue(torus->uScale, out) : kNullId;
}

int32_t getToroidalSurfaceVScale(int32_t i, double* out)
{
    const auto* torus = torusAt(i);
    return torus ? writeFormValue(torus->vScale, out) : kNullId;
}

int32_t getToroidalSurfaceUMin(int32_t i, double* out)
{
    const auto* torus = torusAt(i);
    // Returned as stored, with the scale still in it; recordUToToroidalSurfaceU gives the
    // surface's parameter.
    return torus ? writeFormValue(torus->uStart, out) : kNullId;
}

int32_t getToroidalSurfaceUMax(int32_t i, double* out)
{
    const auto* torus = torusAt(i);
    return torus ? writeFormValue(torus->uEnd, out) : kNullId;
}

int32_t getToroidalSurfaceVMin(int32_t i, double* out)
{
    const auto* torus = torusAt(i);
    if (!torus)
        return kNullId;
    // The limits may be stored in either order, so the smaller is picked here. Limits 5 and 2 with
    // offset 1 become 4 and 1, and the minimum is 1. The v scale is not divided out.
    return writeFormValue(std::min(torus->vLimits[0] - torus->vOffset, torus->vLimits[1] - torus->vOffset), out);
}

int32_t getToroidalSurfaceVMax(int32_t i, double* out)
{
    const auto* torus = torusAt(i);
    if (!torus)
        return kNullId;
    // The counterpart of the minimum: limits 5 and 2 with offset 1 give 4.
    return writeFormValue(std::max(torus->vLimits[0] - torus->vOffset, torus->vLimits[1] - torus->vOffset), out);
}

double toroidalSurfaceUToRecordU(int32_t i, double u)
{
    const auto* torus = torusAt(i);
    // With a scale of 10, surface parameter 0.5 becomes stored parameter 5.
    return torus ? u * torus->uScale : kNullIdValue;
}

double recordUToToroidalSurfaceU(int32_t i, double u)
{
    const auto* torus = torusAt(i);
    // The inverse of toroidalSurfaceUToRecordU; it needs a scale other than 0.
    return torus ? u / torus->uScale : kNullIdValue;
}

double toroidalSurfaceVToRecordV(int32_t i, double v)
{
    const auto* torus = torusAt(i);
    // Only the scale is applied; the v offset that the limit queries subtract plays no part here
    // or in the inverse.
    return torus ? v * torus->vScale : kNullIdValue;
}

double recordVToToroidalSurfaceV(int32_t i, double v)
{
    const auto* torus = torusAt(i);
    return torus ? v / torus->vScale : kNullIdValue;
}
