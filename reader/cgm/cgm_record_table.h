#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_record.h"

// The process-wide geometric record table of the open part: the records in tag
// order with the axis-system records appended last, and the indices of the
// groups (type 500) and the mesh bodies (type 400).
struct CC5CgmTableState {
    std::vector<std::unique_ptr<CC5CgmRecord>> records;
    int32_t axisSystemCount = 0;  // records at the end built from the attribute block
    std::vector<int32_t> groupList;
    std::vector<int32_t> bodyList;
    // The tags of the stream's records in table order (ascending), kept apart
    // so that the search by tag runs over contiguous values.
    std::vector<int32_t> tags;
};
CC5CgmTableState& cgmTableState();

constexpr int32_t kCgmTypeMeshBody = 400;
constexpr int32_t kCgmTypeGroup = 500;
constexpr int32_t kCgmTypeAxisSystem = 703;

int32_t getCgmRecordCount();
// Record i of the table; null outside it.
CC5CgmRecord* getCgmRecord(int32_t i);
// Type code of record i; kNullId outside the table.
int32_t getCgmRecordType(int32_t i);

// The decoded form of record i when it is of the form's type, else null.
template <typename Form>
Form* getCgmDecodedForm(int32_t i)
{
    CC5CgmRecord* record = getCgmRecord(i);
    return record ? dynamic_cast<Form*>(record->decoded.get()) : nullptr;
}

// Sort order of two records by tag: negative, 0 or positive.
int compareCgmRecordTags(const CC5CgmRecord* a, const CC5CgmRecord* b);

// Forgets the records and both lists. Safe to call any number of times.
void clearCgmRecordTable();

// Frees the record table, the container-file tables and the stored
// "CATSeeBodyCont" section; the path, the file kind, the release index, the
// platform byte and the byte-swap flag stay. Releasing twice is harmless.
void releaseGeometryTable();
