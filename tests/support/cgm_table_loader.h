#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/cgm_stream_writer.h"

namespace cv5test {

// Forgets the current document and reads the stream into the geometric record
// table as opening a part does: the records, their links, their decoding.
void loadCgmRecordTable(const std::vector<uint8_t>& stream);
inline void loadCgmRecordTable(const CgmStreamWriter& writer)
{
    loadCgmRecordTable(writer.build());
}

// Forgets the document and its byte order, for a test's tear-down.
void forgetCgmDocument();

}  // namespace cv5test
