#pragma once

#include <cstdint>
#include <memory>

#include "reader/cgm/cgm_payload.h"
#include "reader/cgm/cgm_record.h"

// A decoder reads the type-specific part of one record's payload (the payload
// reader starts after the reference lists) and returns its decoded form; null
// when the type keeps none. A payload that runs out throws, and the record then
// stays undecoded.
using CC5CgmRecordDecoder = std::unique_ptr<CC5CgmDecodedForm> (*)(CC5CgmRecord& record, CC5CgmPayload& payload);

struct CC5CgmDecoderEntry {
    int32_t type;
    CC5CgmRecordDecoder decoder;
};

// The decoder of a type code; null for a type without one.
CC5CgmRecordDecoder findCgmRecordDecoder(int32_t type);

// Decodes one record by its type code: 1 when it now has a decoded form, 0 when
// its type keeps none or its payload does not hold what the type needs.
int decodeCgmRecord(int32_t i);

// Decodes every record of the table in table order. Returns 0.
int decodeGeometryRecords();
