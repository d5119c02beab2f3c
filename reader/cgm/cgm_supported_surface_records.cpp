/*
 * Decodes fillet, draft, chamfer and spec surface records into small forms. Each decoder reads its
 * fields in payload order and hands ownership of the form to the caller; the record argument is
 * unused. Of the values kept, only the first double of a fillet has a getter here.
 */
#include "reader/cgm/cgm_supported_surface_records.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/util/null_id.h"

namespace {

constexpr int kDraftSkippedDoubles = 8;

void readWords(CC5CgmPayload& payload, std::array<int16_t, 2>& words)
{
    for (int16_t& word : words)
        word = payload.int16();
}

}  // namespace

std::unique_ptr<CC5CgmDecodedForm> decodeFilletSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmFilletSurfaceForm>();
    // Pairs of words alternate with doubles, so the reads cannot be grouped by type.
    readWords(payload, form->words0);
    form->value0 = payload.float64();
    readWords(payload, form->words1);
    form->value1 = payload.float64();
    readWords(payload, form->words2);
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeDraftSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmDraftSurfaceForm>();
    readWords(payload, form->words);
    // The second word decides the layout: words 5 and 0 are followed by eight doubles, words 5 and
    // 1 by none. The doubles are read and dropped to move the payload past them.
    if (form->words[1] == 0)
        payload.float64s(kDraftSkippedDoubles);
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeChamferSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmChamferSurfaceForm>();
    readWords(payload, form->words);
    form->byte = payload.byte();
    form->word = payload.int16();
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeSpecSurfaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmSpecSurfaceForm>();
    form->word = payload.int16();
    payload.float64s(4, form->values.data());
    return form;
}

int32_t getFilletSurfaceFirstDouble(int32_t i, double* out)
{
    const auto* form = getCgmDecodedForm<CC5CgmFilletSurfaceForm>(i);
    if (!form)
        return kNullId;
    if (out)
        *out = form->value0;
    return 0;
}
