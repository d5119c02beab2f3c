/*
 * Builds colour blobs of the older layouts byte by byte and checks which colour a tag receives
 * from the record that follows it. A blob is loaded as the current document, the face tags are
 * entered into its colour tables by hand, and buildColorRecordLists then ties them to records
 * before the queries start. Edge and point tags are not entered; their queries find them in the
 * blob. The current document is shared state, so each load is paired with releaseDocument.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "reader/cgr/cgr_color_container.h"
#include "reader/cgr/cgr_current_document.h"
#include "tests/support/cgr_documents.h"

using namespace cv5test;

namespace {

using Rgb = std::array<int, 3>;

// The four bytes of each tag differ, so a tag read in the wrong byte order cannot match:
// 0x01020311 would become 0x11030201.
constexpr int32_t kEarly = 0x01020311;     // solid face, after 'P' before the first tag
constexpr int32_t kUnmarked = 0x01020312;  // solid face, never after 'P' or 'Q'
constexpr int32_t kSurface = 0x01020313;   // face of a surface set before a face record
constexpr int32_t kBoth = 0x01020314;      // in both sets, before an "other" record
constexpr int32_t kSolidBeforeFace = 0x01020315;
constexpr int32_t kEdge = 0x01020316;
constexpr int32_t kPoint = 0x01020317;

// No component value occurs twice among these colours, so a wrong record or swapped channels show
// up in the comparison. The fourth component is dropped by rgbOf.
const Rgba kOther1 = {11, 12, 13, 0};
const Rgba kSpace = {21, 22, 23, 0};
const Rgba kOther2 = {31, 32, 33, 0};
const Rgba kSpace2 = {41, 42, 43, 0};
const Rgba kEdgeColour = {51, 52, 53, 0};
const Rgba kPointColour = {61, 62, 63, 0};

// A colour blob of the older layouts: tags after 'P' or 'Q' before the record
// that colours them, an edge after 'R', a point before 255, 255, 2.
std::vector<uint8_t> olderBlob(bool big)
{
    CgrRecordWriter w(big);
    // Writes the mark byte, the tag in the blob's byte order and three zero bytes, so the tag does
    // not touch what follows.
    auto tagAfter = [&](char mark, int32_t tag) {
        w.u8(mark);
        w.i32(tag);
        w.zeros(3);
    };
    auto record = [&](const std::vector<uint8_t>& bytes) { w.bytes.insert(w.bytes.end(), bytes.begin(), bytes.end()); };
    w.zeros(4);
    tagAfter('P', kEarly);
    // 'x' is neither of the marks, so this tag gets no colour although it stands before the same
    // record as kEarly.
    tagAfter('x', kUnmarked);
    record(colorRun(big, ColorForm::Long, '0', {kOther1}));
    tagAfter('Q', kSurface);
    record(colorRun(big, ColorForm::Long, ' ', {kSpace}));
    tagAfter('P', kBoth);
    record(colorRun(big, ColorForm::Long, '0', {kOther2}));
    tagAfter('P', kSolidBeforeFace);
    // A face record follows a tag of the solid set here, which is why kSolidBeforeFace is later
    // queried with kind 0 and not as a solid colour.
    record(colorRun(big, ColorForm::Long, 0xA0, {kSpace2}));
    w.u8('R');
    w.i32(kEdge);
    w.zeros(2);
    record(colorRun(big, ColorForm::Short, 20, {kEdgeColour}));
    w.i32(kPoint);
    w.u8(255);
    w.u8(255);
    w.u8(2);
    record(colorRun(big, ColorForm::Short, 5, {kPointColour}));
    record(colorRun(big, ColorForm::Long, '0', {{0, 0, 0, 0}}));  // the last tag closes the search
    return w.bytes;
}

Rgb rgbOf(const Rgba& c)
{
    return {c[0], c[1], c[2]};
}

TEST(CgrColorSearch, OlderLayoutsColourTagsByTheRecordThatFollows)
{
    struct Case {
        const char* name;
        int32_t tag;
        int query;  // -1 solid colour, else the element colour kind
        bool found;
        Rgb rgb;
    };
    // What a failed query leaves in rgb: this colour for a solid query, the next for kind 0, and
    // the caller's own values for kinds 1 and 2.
    const Rgb solid = {210, 210, 255};
    const Rgb element = {243, 254, 177};
    const Rgb untouched = {-1, -1, -1};
    const std::vector<Case> cases = {
        {"after 'P' before the first tag", kEarly, -1, true, rgbOf(kOther1)},
        {"never after 'P' or 'Q'", kUnmarked, -1, false, solid},
        {"a surface set's face before a face record", kSurface, 0, true, rgbOf(kSpace)},
        {"a surface set's face has no solid colour", kSurface, -1, false, solid},
        {"in both sets: solid first", kBoth, -1, true, rgbOf(kOther2)},
        {"in both sets: no element colour then", kBoth, 0, false, element},
        {"a solid face before a face record takes an element colour", kSolidBeforeFace, 0, true, rgbOf(kSpace2)},
        {"an edge after 'R'", kEdge, 1, true, rgbOf(kEdgeColour)},
        {"a point before 255, 255, 2", kPoint, 2, true, rgbOf(kPointColour)},
        {"an edge the blob does not hold", 0x0A0B0C0D, 1, false, untouched},
        {"a point asked as an edge", kPoint, 1, false, untouched},
    };
    for (bool big : {false, true}) {
        const std::vector<uint8_t> blob = olderBlob(big);
        // The last argument gives the byte order of the data: 0 for big-endian, 1 for
        // little-endian.
        readCgrColorContainer(blob.data(), static_cast<int32_t>(blob.size()), 13, big ? 0 : 1);
        CC5CgrDocument* document = currentCgrDocument();
        ASSERT_NE(document, nullptr);
        CC5ByteStream& stream = document->colorStream();
        CC5ColorTables& tables = stream.colorTables();
        // Tags start at -1, meaning no record yet. They must be entered before
        // buildColorRecordLists, which replaces the value for the tags it can place.
        for (int32_t tag : {kEarly, kUnmarked, kBoth, kSolidBeforeFace})
            tables.solidFaceTags.emplace(tag, -1);
        for (int32_t tag : {kSurface, kBoth})
            tables.surfaceFaceTags.emplace(tag, -1);
        stream.buildColorRecordLists();
        for (const Case& c : cases) {
            // Set afresh for each case, so a query that writes nothing is recognisable by -1.
            int rgb[3] = {-1, -1, -1};
            const bool found = c.query < 0 ? document->getSolidColor(c.tag, rgb)
                                           : document->getElementColor(c.tag, rgb, c.query);
            SCOPED_TRACE(std::string(c.name) + (big ? ", big-endian" : ", little-endian"));
            EXPECT_EQ(found, c.found);
            EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), c.rgb);
        }
        // kBoth has moved from -1 to 1; its record, kOther2, is the second of the '0' records, at
        // position 1 counted from 0.
        EXPECT_EQ(tables.solidFaceTags[kBoth], 1);
        releaseDocument();
    }
}

TEST(CgrColorSearch, AHeaderThatClaimsMoreThanTheDataIsBounded)
{
    // The last four bytes read big-endian as 2147483647, far more than the blob holds.
    std::vector<uint8_t> blob = {'V', '5', 0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF};
    // Zeros fill the header up to 73 bytes, so the body begins at offset 73.
    blob.resize(73, 0);
    const std::vector<uint8_t> body = olderBlob(false);
    blob.insert(blob.end(), body.begin(), body.end());
    readCgrColorContainer(blob.data(), static_cast<int32_t>(blob.size()), 12, 1);
    CC5ByteStream& stream = currentCgrDocument()->colorStream();
    EXPECT_EQ(stream.hasV5Header(), 1);
    stream.colorTables().solidFaceTags.emplace(kEarly, -1);
    stream.buildColorRecordLists();
    int rgb[3];
    // The first tag of the body is still found, so the claimed size neither stops the search nor
    // carries it past the real end.
    EXPECT_TRUE(currentCgrDocument()->getSolidColor(kEarly, rgb));
    EXPECT_EQ(rgb[0], kOther1[0]);
    releaseDocument();
}

}  // namespace
