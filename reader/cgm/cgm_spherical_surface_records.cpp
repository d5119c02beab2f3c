/*
 * Decodes sphere records and serves their frame, radius, ranges and parameter conversions by
 * record index. Each query fetches the form through sphereAt and reports a null result as kNullId,
 * or as kNullIdValue where a double is returned. Axes are normalized on the way out, while the
 * centre, radius and ranges leave as stored. One scale links stored and surface parameters in both
 * directions.
 */
#include "reader/cgm/cgm_spherical_surface_records.h"

#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/numerics/vector_helpers.h"
#include "reader/util/null_id.h"

namespace {

const CC5CgmSphericalSurfaceForm* sphereAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmSphericalSurfaceForm>(i);
}

// The member pointer selects the axis, so the three axis getters share one null test and one
// normalization.
int32_t writeUnitAxis(const CC5CgmSphericalSurfaceForm* sphere, std::array<double, 3> CC5CgmSphericalSurfaceForm::*axis,
                      double out[3])
{
    if (!sphere)
        return kNullId;
    // Normalization works in place, so it is done on a copy; the form is const and keeps the axis
    // with its stored length.
    std::array<double, 3> unit = sphere->*axis;
    normalizeComponents(&unit[0], &unit[1], &unit[2]);
    return writeFormValues(unit.data(), 3, out);
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeSphericalSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto sphere = std::make_unique<CC5CgmSphericalSurfaceForm>();
    // The payload is consumed in this order: centre, three axes, radius, the u range, the v range
    // and last the scale. A read that is moved or dropped would shift the values that follow.
    payload.float64s(3, sphere->center.data());
    payload.float64s(3, sphere->xAxis.data());
    payload.float64s(3, sphere->yAxis.data());
    payload.float64s(3, sphere->zAxis.data());
    sphere->radius = payload.float64();
    sphere->uStart = payload.float64();
    sphere->uEnd = payload.float64();
    sphere->vStart = payload.float64();
    sphere->vEnd = payload.float64();
    sphere->scale = payload.float64();
    return sphere;
}

int32_t getSphericalSurfaceCenter(int32_t i, double out[3])
{
    const auto* sphere = sphereAt(i);
    return sphere ? writeFormValues(sphere->center.data(), 3, out) : kNullId;
}

int32_t getSphericalSurfaceXAxis(int32_t i, double out[3])
{
    return writeUnitAxis(sphereAt(i), &CC5CgmSphericalSurfaceForm::xAxis, out);
}

int32_t getSphericalSurfaceYAxis(int32_t i, double out[3])
{
    return writeUnitAxis(sphereAt(i), &CC5CgmSphericalSurfaceForm::yAxis, out);
}

int32_t getSphericalSurfaceZAxis(int32_t i, double out[3])
{
    return writeUnitAxis(sphereAt(i), &CC5CgmSphericalSurfaceForm::zAxis, out);
}

int32_t getSphericalSurfaceRadius(int32_t i, double* out)
{
    const auto* sphere = sphereAt(i);
    return sphere ? writeFormValue(sphere->radius, out) : kNullId;
}

// This is the factor that the four conversions below apply; callers can use it to convert the
// stored ranges themselves.
int32_t getSphericalSurfaceParamScale(int32_t i, double* out)
{
    const auto* sphere = sphereAt(i);
    return sphere ? writeFormValue(sphere->scale, out) : kNullId;
}

// The limit is handed out as stored, without dividing by the scale as recordUToSphericalSurfaceU
// does. The other three limit getters keep to the same rule, so a change of units must cover all
// four.
int32_t getSphericalSurfaceUMin(int32_t i, double* out)
{
    const auto* sphere = sphereAt(i);
    return sphere ? writeFormValue(sphere->uStart, out) : kNullId;
}

int32_t getSphericalSurfaceUMax(int32_t i, double* out)
{
    const auto* sphere = sphereAt(i);
    return sphere ? writeFormValue(sphere->uEnd, out) : kNullId;
}

int32_t getSphericalSurfaceVMin(int32_t i, double* out)
{
    const auto* sphere = sphereAt(i);
    return sphere ? writeFormValue(sphere->vStart, out) : kNullId;
}

int32_t getSphericalSurfaceVMax(int32_t i, double* out)
{
    const auto* sphere = sphereAt(i);
    return sphere ? writeFormValue(sphere->vEnd, out) : kNullId;
}

// Multiplies where recordUToSphericalSurfaceU divides: with scale 4, a surface u of 0.5 is stored
// as 2, and 2 / 4 gives 0.5 again.
double sphericalSurfaceUToRecordU(int32_t i, double u)
{
    const auto* sphere = sphereAt(i);
    return sphere ? u * sphere->scale : kNullIdValue;
}

double recordUToSphericalSurfaceU(int32_t i, double u)
{
    const auto* sphere = sphereAt(i);
    return sphere ? u / sphere->scale : kNullIdValue;
}

// Uses the same scale as u, so the u and v maps must stay in step if the meaning of the scale
// changes.
double sphericalSurfaceVToRecordV(int32_t i, double v)
{
    const auto* sphere = sphereAt(i);
    return sphere ? v * sphere->scale : kNullIdValue;
}

double recordVToSphericalSurfaceV(int32_t i, double v)
{
    const auto* sphere = sphereAt(i);
    return sphere ? v / sphere->scale : kNullIdValue;
}
