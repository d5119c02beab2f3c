/*
 * Decodes three kinds of point record and gives back their coordinates or parameters by record
 * index. Each getter asks the record table for the form of its own kind and answers the null id
 * without one. Output pointers may be null, and the status or span number is then still returned.
 */
#include "reader/cgm/cgm_point_records.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

// One entry of a point on a curve: a double and an int32.
constexpr int64_t kCurveEntrySize = 12;

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodePointRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmPointForm>();
    payload.float64s(3, form->xyz.data());
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodePointOnSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmPointOnSurfaceForm>();
    form->u = payload.float64();
    form->v = payload.float64();
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodePointOnCurveRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmPointOnCurveForm>();
    form->count = payload.versionedCount();
    // Checks the whole run before the vectors grow, and is also where a negative count fails; 3
    // entries need 36 bytes.
    payload.requireEntries(form->count, kCurveEntrySize);
    for (int32_t j = 0; j < form->count; ++j) {
        // Parameter and span number alternate in the stream, so array reads cannot replace this
        // loop.
        form->parameters.push_back(payload.float64());
        form->spans.push_back(payload.int32());
    }
    return form;
}

int32_t getPointCoordinates(int32_t i, double out[3])
{
    const auto* form = getCgmDecodedForm<CC5CgmPointForm>(i);
    if (!form)
        return kNullId;
    if (out)
        for (int k = 0; k < 3; ++k)
            out[k] = form->xyz[static_cast<size_t>(k)];
    return 0;
}

int32_t getPointOnSurfaceUV(int32_t i, double* u, double* v)
{
    const auto* form = getCgmDecodedForm<CC5CgmPointOnSurfaceForm>(i);
    if (!form)
        return kNullId;
    if (u)
        *u = form->u;
    if (v)
        *v = form->v;
    return 0;
}

int32_t getPointOnCurveParam(int32_t i, double* parameter)
{
    const auto* form = getCgmDecodedForm<CC5CgmPointOnCurveForm>(i);
    // A record with no entries decodes successfully, so the count has to be tested before entry 0
    // is used.
    if (!form || form->count < 1)
        return kNullId;
    if (parameter)
        *parameter = form->parameters[0];
    return form->spans[0];
}
