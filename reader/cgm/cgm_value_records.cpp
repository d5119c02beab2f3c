/*
 * Decodes the value pair and value triple records, whose layouts differ only in the number of
 * closing values, and returns a triple's start and end.
 */
#include "reader/cgm/cgm_value_records.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

std::unique_ptr<CC5CgmDecodedForm> decodeValuePairRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmValuePairForm>();
    // The second integer lies between two runs of doubles, so the reads must keep this order.
    form->first = payload.int32();
    payload.float64s(2, form->leading.data());
    form->second = payload.int32();
    payload.float64s(2, form->values.data());
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeValueTripleRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmValueTripleForm>();
    form->first = payload.int32();
    payload.float64s(2, form->leading.data());
    form->second = payload.int32();
    payload.float64s(3, form->values.data());
    return form;
}

int32_t getValueTripleStartEnd(int32_t i, double* start, double* end)
{
    const auto* form = getCgmDecodedForm<CC5CgmValueTripleForm>(i);
    if (!form)
        return kNullId;
    // Either pointer may be null to skip that value; the triple's third value is not returned.
    if (start)
        *start = form->values[0];
    if (end)
        *end = form->values[1];
    return 0;
}
