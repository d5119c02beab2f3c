/*
 * Decodes the payloads of the topology records into their forms, one function per record type.
 * Each reads its fields in stored order from a payload that advances with every read, so a read
 * that is moved, dropped or given another width shifts all that follow it. Variable parts are
 * sized by a count read just before them.
 */
#include "reader/cgm/cgm_topology_records.h"

std::unique_ptr<CC5CgmDecodedForm> decodeCgmGroupRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmGroupForm>();
    form->first = payload.int32();
    form->itemCount = payload.signedByte();
    // A count below 1 reads no item words and leaves the items empty; a count of 2 reads 12 words.
    if (form->itemCount >= 1)
        form->items = payload.int32s(int64_t(form->itemCount) * kCgmGroupItemWords);
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeWireBodyRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmWireBodyForm>();
    form->count = payload.compactCount();
    // The length is worked out in 64 bits, so doubling a large count cannot overflow.
    form->entries = payload.int16s(2 * int64_t(form->count) + 1);
    form->last = payload.int16();
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeType510Record(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmType510Form>();
    form->value = payload.byte();
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> skipType511Record(CC5CgmRecord&, CC5CgmPayload&)
{
    return nullptr;
}

std::unique_ptr<CC5CgmDecodedForm> decodeFaceRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmFaceForm>();
    form->sense = payload.int16();
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeSkinRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmSkinForm>();
    form->count = payload.compactCount();
    // Two words more than there are faces: with 3 faces, 5 words are read and entries 1 to 3
    // orient them.
    form->entries = payload.int16s(int64_t(form->count) + 2);
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeLoopRecord(CC5CgmRecord& record, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmLoopForm>();
    form->count = payload.compactCount();
    // The added 1 is the loop's own triple, ahead of those of its edge uses: 4 uses make 15 words.
    form->entries = payload.int16s(3 * (int64_t(form->count) + 1));
    // The tail is there only when the payload goes on after the triples.
    if (payload.consumed() >= record.length)
        return form;
    form->tailKind = payload.int16();
    // Only this kind has a block to read; for any other kind the form keeps the tail kind and a
    // null block, which getLoopParamBox tests for.
    if (form->tailKind == kCgmLoopBlockKind) {
        auto block = std::make_unique<CC5CgmLoopBlock>();
        payload.float64s(4, block->box.data());
        for (int32_t& w : block->words)
            w = payload.int32();
        // This single byte stands between the four words and the six tail words, so the three
        // reads cannot be merged.
        block->byte = payload.byte();
        for (int32_t& w : block->tailWords)
            w = payload.int32();
        form->block = std::move(block);
    }
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodePointBodyRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmPointBodyForm>();
    form->value = payload.int16();
    return form;
}

std::unique_ptr<CC5CgmDecodedForm> decodeSolidRecord(CC5CgmRecord&, CC5CgmPayload& payload)
{
    auto form = std::make_unique<CC5CgmSolidForm>();
    form->word = payload.int32();
    form->value = payload.int16();
    return form;
}
