#pragma once

#include <cstddef>
#include <cstdint>

// Reads a whole "CGMGeom" stream into the geometric record table: the release
// tag (which also sets the platform byte, the byte-swap flag and the release
// index), the records in tag order, the group and body lists, and the axis-system
// records of the attribute block appended last. Does nothing when the table
// already holds records; streams of release index 1 to 7 give no records.
// Reading stops, keeping the records read whole, at the first record that would
// run past the stream's content. Returns 0 in every case.
int readCgmHeader(const uint8_t* buffer, size_t size);
