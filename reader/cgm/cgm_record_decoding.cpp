/*
 * Turns record payloads into typed forms: the type code selects a decoder, and the form it returns
 * is stored on the record, which owns it.
 */
#include "reader/cgm/cgm_record_decoding.h"

#include "reader/cgm/cgm_decoder_table.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/util/cgr_exception.h"

CC5CgmRecordDecoder findCgmRecordDecoder(int32_t type)
{
    for (const CC5CgmDecoderEntry& entry : cgmDecoderTable())
        if (entry.type == type)
            return entry.decoder;
    return nullptr;
}

int decodeCgmRecord(int32_t i)
{
    CC5CgmRecord* record = getCgmRecord(i);
    if (!record)
        return 0;
    // Dropped first, so that a record whose decoder is missing or throws does not keep an earlier
    // form.
    record->decoded.reset();
    const CC5CgmRecordDecoder decoder = findCgmRecordDecoder(record->type);
    if (!decoder)
        return 0;
    try {
        CC5CgmPayload payload(*record);
        record->decoded = decoder(*record, payload);
    } catch (const CC5CgrException&) {
        return 0;
    }
    return record->decoded ? 1 : 0;
}

int decodeGeometryRecords()
{
    // The result is ignored, so one undecodable record does not stop the rest.
    for (int32_t i = 0; i < getCgmRecordCount(); ++i)
        decodeCgmRecord(i);
    return 0;
}
