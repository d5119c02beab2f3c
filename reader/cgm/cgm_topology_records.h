#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_record_decoding.h"

// Topology records: groups, wire bodies, faces, skins, loops, point bodies and
// solids. Their payloads follow the reference list.

constexpr int32_t kCgmTypeWireBody = 502;
constexpr int32_t kCgmTypeFace = 512;
constexpr int32_t kCgmTypeSkin = 520;
constexpr int32_t kCgmTypeLoop = 521;
constexpr int32_t kCgmTypePointBody = 524;
constexpr int32_t kCgmTypeSolid = 525;

// A sense or flag word of this value means reversed, inner or negative.
constexpr int16_t kCgmReversedWord = -1;  // 0xFFFF

constexpr int kCgmGroupItemWords = 6;

struct CC5CgmGroupForm : CC5CgmDecodedForm {
    int32_t first = 0;
    int32_t itemCount = 0;
    std::vector<int32_t> items;  // itemCount rows of six words; empty when itemCount < 1
};

struct CC5CgmWireBodyForm : CC5CgmDecodedForm {
    int32_t count = 0;
    std::vector<int16_t> entries;  // 2 count + 1 words
    int16_t last = 0;
};

struct CC5CgmType510Form : CC5CgmDecodedForm {
    uint8_t value = 0;
};

struct CC5CgmFaceForm : CC5CgmDecodedForm {
    int16_t sense = 0;
};

struct CC5CgmSkinForm : CC5CgmDecodedForm {
    int32_t count = 0;
    std::vector<int16_t> entries;  // count + 2 words; entry j + 1 orients face j
};

// The block of a loop whose tail kind is 3.
struct CC5CgmLoopBlock {
    std::array<double, 4> box{};  // (u, v) box: u low, v low, u high, v high
    std::array<int32_t, 4> words{};
    uint8_t byte = 0;
    std::array<int32_t, 6> tailWords{};
};

constexpr int16_t kCgmLoopBlockKind = 3;

struct CC5CgmLoopForm : CC5CgmDecodedForm {
    int32_t count = 0;
    // Triples: the loop's own (entry 0 its sense, entry 1 its inner flag), then
    // one per edge use i at 3i + 3, 3i + 4, 3i + 5.
    std::vector<int16_t> entries;
    int16_t tailKind = 0;  // 0 when the payload ends after the triples
    std::unique_ptr<CC5CgmLoopBlock> block;
};

struct CC5CgmPointBodyForm : CC5CgmDecodedForm {
    int16_t value = 0;
};

struct CC5CgmSolidForm : CC5CgmDecodedForm {
    int32_t word = 0;
    int16_t value = 0;
};

std::unique_ptr<CC5CgmDecodedForm> decodeCgmGroupRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeWireBodyRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeType510Record(CC5CgmRecord& record, CC5CgmPayload& payload);
// Type 511 has no content: it keeps no decoded form.
std::unique_ptr<CC5CgmDecodedForm> skipType511Record(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeFaceRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeSkinRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeLoopRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodePointBodyRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeSolidRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
