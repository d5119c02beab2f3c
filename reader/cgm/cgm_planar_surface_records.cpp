/*
 * Decodes a plane record into an origin, two axes and two scales, and answers queries on it by
 * record index. Each query fetches the form from the record table and gives a null result when
 * there is none. The direction query works with the stored axes alone, so a direction in the
 * plane's own parameters has to be divided by the scales first.
 */
#include "reader/cgm/cgm_planar_surface_records.h"

#include <cmath>

#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

constexpr double kUnitScaleTolerance = 1e-8;

const CC5CgmPlanarSurfaceForm* planeAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmPlanarSurfaceForm>(i);
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodePlanarSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto plane = std::make_unique<CC5CgmPlanarSurfaceForm>();
    // The reads take 3 + 3 + 3 + 1 + 1 + 4 = 15 doubles, 120 bytes, in stored order; a shorter
    // payload fails in one of them.
    payload.float64s(3, plane->origin.data());
    payload.float64s(3, plane->uAxis.data());
    payload.float64s(3, plane->vAxis.data());
    plane->uScale = payload.float64();
    plane->vScale = payload.float64();
    payload.float64s(4, plane->trailing.data());
    return plane;
}

int32_t getPlanarSurfaceOrigin(int32_t i, double out[3])
{
    const auto* plane = planeAt(i);
    return plane ? writeFormValues(plane->origin.data(), 3, out) : kNullId;
}

int32_t getPlanarSurfaceUAxis(int32_t i, double out[3])
{
    const auto* plane = planeAt(i);
    return plane ? writeFormValues(plane->uAxis.data(), 3, out) : kNullId;
}

int32_t getPlanarSurfaceVAxis(int32_t i, double out[3])
{
    const auto* plane = planeAt(i);
    return plane ? writeFormValues(plane->vAxis.data(), 3, out) : kNullId;
}

int32_t evalPlanarSurfaceDirection(int32_t i, const double d[2], double out[3])
{
    const auto* plane = planeAt(i);
    if (!plane)
        return kNullId;
    double direction[3];
    // The origin plays no part in a direction. With U = (2, 0, 0), V = (0, 1, 0) and d = (3, 4)
    // the result is (6, 4, 0), which is not normalized.
    for (size_t k = 0; k < 3; ++k)
        direction[k] = d[0] * plane->uAxis[k] + d[1] * plane->vAxis[k];
    return writeFormValues(direction, 3, out);
}

int32_t isPlanarSurfaceParamScaled(int32_t i)
{
    const auto* plane = planeAt(i);
    if (!plane)
        return kNullId;
    return std::fabs(plane->uScale - 1) > kUnitScaleTolerance || std::fabs(plane->vScale - 1) > kUnitScaleTolerance;
}

double planarSurfaceUToRecordU(int32_t i, double u)
{
    const auto* plane = planeAt(i);
    // With uScale = 2 the surface parameter 6 is the stored 3, and recordUToPlanarSurfaceU turns 3
    // back into 6.
    return plane ? u / plane->uScale : kNullIdValue;
}

double recordUToPlanarSurfaceU(int32_t i, double u)
{
    const auto* plane = planeAt(i);
    return plane ? u * plane->uScale : kNullIdValue;
}

double planarSurfaceVToRecordV(int32_t i, double v)
{
    const auto* plane = planeAt(i);
    return plane ? v / plane->vScale : kNullIdValue;
}

double recordVToPlanarSurfaceV(int32_t i, double v)
{
    const auto* plane = planeAt(i);
    return plane ? v * plane->vScale : kNullIdValue;
}
