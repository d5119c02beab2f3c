/*
 * Decodes an extrusion and serves its direction, limits and u maps by record index. The v limits
 * are returned as stored, while everything about u goes through the shared profile helpers,
 * because u belongs to the profile curve.
 */
#include "reader/cgm/cgm_extrude_surface_records.h"

#include "reader/cgm/cgm_form_output.h"
#include "reader/cgm/cgm_profile_u.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

const CC5CgmExtrudeSurfaceForm* extrusionAt(int32_t i)
{
    return getCgmDecodedForm<CC5CgmExtrudeSurfaceForm>(i);
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeExtrudeSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto extrusion = std::make_unique<CC5CgmExtrudeSurfaceForm>();
    payload.float64s(3, extrusion->direction.data());
    extrusion->vStart = payload.float64();
    extrusion->vEnd = payload.float64();
    extrusion->uScale = payload.float64();
    extrusion->uOffset = payload.float64();
    // Both local parameters come before both span numbers, so entry k of limitLocals pairs with
    // entry k of limitSpans.
    payload.float64s(2, extrusion->limitLocals.data());
    for (int32_t& span : extrusion->limitSpans)
        span = payload.int32();
    return extrusion;
}

int32_t getExtrudeSurfaceDirection(int32_t i, double out[3])
{
    const auto* extrusion = extrusionAt(i);
    return extrusion ? writeFormValues(extrusion->direction.data(), 3, out) : kNullId;
}

int32_t getExtrudeSurfaceVMin(int32_t i, double* out)
{
    const auto* extrusion = extrusionAt(i);
    return extrusion ? writeFormValue(extrusion->vStart, out) : kNullId;
}

int32_t getExtrudeSurfaceVMax(int32_t i, double* out)
{
    const auto* extrusion = extrusionAt(i);
    return extrusion ? writeFormValue(extrusion->vEnd, out) : kNullId;
}

int32_t isExtrudeSurfaceUReversed(int32_t i)
{
    // The lookup result goes on without a null test here and in the u functions below; the helper
    // has to deal with a record that is no extrusion.
    return profileUReversed(extrusionAt(i));
}

int32_t getExtrudeSurfaceUMinLimit(int32_t i, double* local)
{
    // False asks for the lower limit and true for the upper one, after any exchange for a negative
    // u scale, not for the first or second stored limit.
    return writeProfileULimit(extrusionAt(i), false, local);
}

int32_t getExtrudeSurfaceUMaxLimit(int32_t i, double* local)
{
    return writeProfileULimit(extrusionAt(i), true, local);
}

double extrudeSurfaceUToRecordU(int32_t i, double u, int32_t withoutOffset)
{
    return sweptSurfaceUToRecordU(extrusionAt(i), u, withoutOffset);
}

double recordUToExtrudeSurfaceU(int32_t i, double u, int32_t withoutOffset)
{
    return recordUToSweptSurfaceU(extrusionAt(i), u, withoutOffset);
}
