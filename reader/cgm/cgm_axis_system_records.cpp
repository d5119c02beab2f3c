/*
 * Decodes axis-system records and hands out their vectors by record index. Decoding also marks the
 * owner record it finds through the first reference, so the references must be in place
 * beforehand. Because the axis systems sit at the end of the table, their indexes follow from two
 * counts.
 */
#include "reader/cgm/cgm_axis_system_records.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

// The member pointer selects the vector to copy. A null out still returns 0 for an axis system, so
// the call can serve as a type test.
int32_t copyVector(int32_t i, std::array<double, 3> CC5CgmAxisSystemForm::*vector, double out[3])
{
    const auto* form = getCgmDecodedForm<CC5CgmAxisSystemForm>(i);
    if (!form)
        return kNullId;
    if (out)
        for (size_t k = 0; k < 3; ++k)
            out[k] = (form->*vector)[k];
    return 0;
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeAxisSystemRecord(CC5CgmRecord& record, CC5CgmPayload& payload)
{
    // The owner is marked before the payload is read, so the mark does not depend on what the
    // payload holds.
    if (!record.refs.empty())
        if (CC5CgmRecord* owner = getCgmRecord(record.refs.front()))
            owner->flag = 1;
    auto form = std::make_unique<CC5CgmAxisSystemForm>();
    for (uint8_t& b : form->lead)
        b = payload.byte();
    payload.float64s(3, form->origin.data());
    payload.float64s(3, form->xAxis.data());
    payload.float64s(3, form->yAxis.data());
    payload.float64s(3, form->zAxis.data());
    return form;
}

int32_t getCgmAxisSystemCount()
{
    return cgmTableState().axisSystemCount;
}

int32_t getCgmAxisSystemRecord(int32_t k)
{
    const int32_t count = getCgmAxisSystemCount();
    if (k < 0 || k >= count)
        return kNullId;
    // With 50 records and 3 axis systems, k = 0 gives 47 and k = 2 gives 49.
    return getCgmRecordCount() - count + k;
}

int32_t getAxisSystemOrigin(int32_t i, double out[3])
{
    return copyVector(i, &CC5CgmAxisSystemForm::origin, out);
}

int32_t getAxisSystemXAxis(int32_t i, double out[3])
{
    return copyVector(i, &CC5CgmAxisSystemForm::xAxis, out);
}

int32_t getAxisSystemYAxis(int32_t i, double out[3])
{
    return copyVector(i, &CC5CgmAxisSystemForm::yAxis, out);
}

int32_t getAxisSystemZAxis(int32_t i, double out[3])
{
    return copyVector(i, &CC5CgmAxisSystemForm::zAxis, out);
}
