#include "reader/cgm/cgm_record_links.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/compact_int.h"
#include "reader/util/byte_cursor.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/null_id.h"

int32_t findCgmRecordByTag(int32_t tag)
{
    const CC5CgmTableState& table = cgmTableState();
    const auto& records = table.records;
    // The stream's records are sorted by tag when the table is built; only the
    // axis systems appended after them can be out of order.
    const int64_t sorted = static_cast<int64_t>(records.size()) - table.axisSystemCount;
    int64_t lo = 0;
    int64_t hi = sorted - 1;
    while (lo <= hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        const int32_t midTag = records[static_cast<size_t>(mid)]->tag;
        if (midTag == tag)
            return static_cast<int32_t>(mid);
        if (tag < midTag)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    for (size_t i = static_cast<size_t>(sorted < 0 ? 0 : sorted); i < records.size(); ++i)
        if (records[i]->tag == tag)
            return static_cast<int32_t>(i);
    return kNullId;
}

int linkRecordReferences(int32_t r)
{
    CC5CgmRecord* record = getCgmRecord(r);
    if (!record)
        return 0;
    CUtByteCursor cursor(record->data);
    cursor.setContext("CGMGeom references: ");
    try {
        cursor.seek(record->dataOffset);
        const int32_t count = readCompactInt(cursor);
        // Each tag takes at least one byte.
        if (count > 0 && count <= cursor.remaining())
            record->refs.reserve(record->refs.size() + static_cast<size_t>(count));
        for (int32_t k = 0; k < count; ++k) {
            const int32_t j = findCgmRecordByTag(readCompactInt(cursor));
            if (j == kNullId)
                continue;
            record->refs.push_back(j);
            getCgmRecord(j)->referrers.push_back(r);
        }
    } catch (const CC5CgrException&) {
        // A list cut short by the end of the payload keeps what was found.
    }
    record->dataOffset = static_cast<int32_t>(cursor.position());
    return 0;
}

int linkObjectReferences()
{
    for (int32_t r = 0; r < getCgmRecordCount(); ++r) {
        linkRecordReferences(r);
        if (getCgmRecord(r)->type == kCgmTypeAxisSystem)
            linkRecordReferences(r);
    }
    return 0;
}
