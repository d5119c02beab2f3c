#pragma once

#include <vector>

#include "reader/cgm/cgm_record_decoding.h"

// The decoders of the record types, one entry per type code. A new record type
// is decoded by adding its entry to the table in cgm_decoder_table.cpp.
const std::vector<CC5CgmDecoderEntry>& cgmDecoderTable();
