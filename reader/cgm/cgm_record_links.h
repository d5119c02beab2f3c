#pragma once

#include <cstdint>

// Every payload begins with its reference list: a compact count, then the tag of
// each referenced record as a compact integer (axis systems carry two lists).
// Linking turns the tags into record indices and records each link on both ends.

// Reads one reference list of record r at its data offset, appends the records
// found to r's references and r to each one's referrers, and moves the data
// offset past the list. A tag that no record has is dropped; a list that runs
// past the payload keeps the references read before. Returns 0.
int linkRecordReferences(int32_t r);

// Links every record in table order (an axis system twice). Returns 0.
int linkObjectReferences();

// Record index of the record with the tag: a binary search over the stream's
// records, which the table keeps in tag order, then a linear search over the
// axis systems appended after them; kNullId when no record has it.
int32_t findCgmRecordByTag(int32_t tag);
