/*
 * Holds the single record table of the process and gives bounds-checked access to it by index, for
 * the other record functions to build on.
 */
#include "reader/cgm/cgm_record_table.h"

#include "reader/features/see_body_section.h"
#include "reader/storage/logical_streams.h"
#include "reader/util/null_id.h"

CC5CgmTableState& cgmTableState()
{
    static CC5CgmTableState state;
    return state;
}

int32_t getCgmRecordCount()
{
    return static_cast<int32_t>(cgmTableState().records.size());
}

CC5CgmRecord* getCgmRecord(int32_t i)
{
    auto& records = cgmTableState().records;
    if (i < 0 || static_cast<size_t>(i) >= records.size())
        return nullptr;
    return records[static_cast<size_t>(i)].get();
}

int32_t getCgmRecordType(int32_t i)
{
    const CC5CgmRecord* record = getCgmRecord(i);
    return record ? record->type : kNullId;
}

int compareCgmRecordTags(const CC5CgmRecord* a, const CC5CgmRecord* b)
{
    // A subtraction of two tags can overflow; a comparison cannot.
    return (a->tag > b->tag) - (a->tag < b->tag);
}

void clearCgmRecordTable()
{
    // Assigning a fresh state resets the lists, tags and axis-system count together and destroys
    // the records, so pointers obtained from getCgmRecord must not be used afterwards.
    cgmTableState() = CC5CgmTableState();
}

void releaseGeometryTable()
{
    clearCgmRecordTable();
    releaseDocumentTables();
    clearSeeBodySection();
}
