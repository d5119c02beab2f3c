/*
 * Turns the payload of a revolution record into a form and answers queries about it by record
 * index. Once decodeRevolveSurfaceRecord has filled the form, the getters and parameter maps find
 * it through revolutionAt, which they treat as null when the index holds no revolution. The frame
 * and v queries test for that null here, while the u queries pass the pointer on to the profile
 * helpers. Both directions of the v conversion rest on the ratio of lengthFactor to paramScale.
 */
#include "reader/cgm/cgm_revolve_surface_records.h"

#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_profile_u.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

const CC5CgmRevolveSurfaceForm* revolutionAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmRevolveSurfaceForm>(i);
}

// Inverse of the formula in revolveSurfaceVToRecordV, so the two must change together. With
// lengthFactor 2 and paramScale 4, a stored 6 becomes 6 / 2 * 4 = 12, and the way back gives 12 *
// 2 / 4 = 6.
double surfaceV(const CC5CgmRevolveSurfaceForm& revolution, double storedV)
{
    return storedV / revolution.lengthFactor * revolution.paramScale;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeRevolveSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto revolution = std::make_unique<CC5CgmRevolveSurfaceForm>();
    // The reads consume the payload in sequence, so their order is the record layout; moving one
    // shifts every value after it.
    payload.float64s(3, revolution->origin.data());
    payload.float64s(3, revolution->xAxis.data());
    payload.float64s(3, revolution->yAxis.data());
    payload.float64s(3, revolution->zAxis.data());
    revolution->startAngle = payload.float64();
    revolution->endAngle = payload.float64();
    payload.float64s(2, revolution->limitLocals.data());
    // Both span numbers come after both local parameters, so a limit is put together by index:
    // limitLocals[0] belongs to limitSpans[0].
    for (int32_t& span : revolution->limitSpans)
        span = payload.int32();
    revolution->lengthFactor = payload.float64();
    revolution->paramScale = payload.float64();
    revolution->uScale = payload.float64();
    revolution->uOffset = payload.float64();
    revolution->word = payload.int32();
    revolution->last = payload.float64();
    return revolution;
}

int32_t getRevolveSurfaceOrigin(int32_t i, double out[3])
{
    const auto* revolution = revolutionAt(i);
    return revolution ? writeFormValues(revolution->origin.data(), 3, out) : kNullId;
}

int32_t getRevolveSurfaceXAxis(int32_t i, double out[3])
{
    const auto* revolution = revolutionAt(i);
    return revolution ? writeFormValues(revolution->xAxis.data(), 3, out) : kNullId;
}

int32_t getRevolveSurfaceYAxis(int32_t i, double out[3])
{
    const auto* revolution = revolutionAt(i);
    return revolution ? writeFormValues(revolution->yAxis.data(), 3, out) : kNullId;
}

int32_t getRevolveSurfaceZAxis(int32_t i, double out[3])
{
    const auto* revolution = revolutionAt(i);
    return revolution ? writeFormValues(revolution->zAxis.data(), 3, out) : kNullId;
}

double getRevolveSurfaceLengthFactor(int32_t i)
{
    const auto* revolution = revolutionAt(i);
    return revolution ? revolution->lengthFactor : kNullIdValue;
}

int32_t isRevolveSurfaceUReversed(int32_t i)
{
    return profileUReversed(revolutionAt(i));
}

// The stored start serves as the minimum and the stored end as the maximum; the two are not
// compared or sorted.
double getRevolveSurfaceVMin(int32_t i)
{
    const auto* revolution = revolutionAt(i);
    return revolution ? surfaceV(*revolution, revolution->startAngle) : kNullIdValue;
}

double getRevolveSurfaceVMax(int32_t i)
{
    const auto* revolution = revolutionAt(i);
    return revolution ? surfaceV(*revolution, revolution->endAngle) : kNullIdValue;
}

// The flag selects the lower limit with false and the upper with true. A null form is passed on,
// so the helper decides the result for an index that is no revolution.
int32_t getRevolveSurfaceUMinLimit(int32_t i, double* local)
{
    return writeProfileULimit(revolutionAt(i), false, local);
}

int32_t getRevolveSurfaceUMaxLimit(int32_t i, double* local)
{
    return writeProfileULimit(revolutionAt(i), true, local);
}

double revolveSurfaceUToRecordU(int32_t i, double u, int32_t withoutOffset)
{
    return sweptSurfaceUToRecordU(revolutionAt(i), u, withoutOffset);
}

double recordUToRevolveSurfaceU(int32_t i, double u, int32_t withoutOffset)
{
    return recordUToSweptSurfaceU(revolutionAt(i), u, withoutOffset);
}

double revolveSurfaceVToRecordV(int32_t i, double v)
{
    const auto* revolution = revolutionAt(i);
    return revolution ? v * revolution->lengthFactor / revolution->paramScale : kNullIdValue;
}

double recordVToRevolveSurfaceV(int32_t i, double v)
{
    const auto* revolution = revolutionAt(i);
    return revolution ? surfaceV(*revolution, v) : kNullIdValue;
}
