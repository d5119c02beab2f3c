#include "reader/cgm/cgm_record_links.h"

#include <algorithm>

#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/compact_int.h"
#include "reader/util/byte_cursor.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/null_id.h"

int32_t findCgmRecordByTag(int32_t tag)
{
    const CC5CgmTableState& table = cgmTableState();
    // The stream's records are sorted by tag when the table is built; only the
    // axis systems appended after them can be out of order.
    const auto found = std::lower_bound(table.tags.begin(), table.tags.end(), tag);
    if (found != table.tags.end() && *found == tag)
        return static_cast<int32_t>(found - table.tags.begin());
    const auto& records = table.records;
    for (size_t i = table.tags.size(); i < records.size(); ++i)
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
