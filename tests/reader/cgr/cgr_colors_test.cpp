/*
 * Builds colour containers from specifications, loads them as the current document and checks the
 * colours that come out. Loading scans the runs into face, edge and point records;
 * readSurfacicReps then pairs tags with those records, and the queries by tag come last. Further
 * tests cover how long a document lives, what a cut record stream reports and which bytes are kept
 * after loading. Code 14 answers from the tables, while code 13 stands for the older layouts that
 * search the colour stream at each query. The current document is shared, so the fixture releases
 * it after each test.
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

Rgb rgbOf(const Rgba& c)
{
    return {c[0], c[1], c[2]};
}

// Loads a colour container as the part's "CATCGRCont" and gives the current document.
CC5CgrDocument& loadContainer(bool big, const std::vector<uint8_t>& runs, const std::vector<int32_t>& surfacic,
                              int code = 14)
{
    // The returned reference is to the shared current document, so it holds until the next load or
    // release.
    CgrContainerSpec spec;
    spec.bigEndian = big;
    spec.describe = describeBytes(code, big);
    spec.colorRuns = runs;
    spec.surfacic = surfacicReps(big, surfacic);
    // These bytes are gone when the function returns, so later queries have to be answered from
    // what the document itself holds.
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    readCgrColorContainer(bytes.data(), static_cast<int32_t>(bytes.size()), code, big ? 0 : 1);
    CC5CgrDocument* document = currentCgrDocument();
    EXPECT_NE(document, nullptr);
    return *document;
}

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Each face colour has its large value in a different channel, so both a swapped channel and a
// wrong record are noticed. The fourth component, 9, must not turn up in any result.
const std::vector<Rgba> kFaces = {{200, 1, 2, 9}, {3, 210, 4, 9}, {5, 6, 220, 9}};
const std::vector<Rgba> kEdges = {{100, 101, 102, 0}, {110, 111, 112, 0}};
const std::vector<Rgba> kPoints = {{255, 254, 253, 0}};

std::vector<uint8_t> threeRuns(bool big)
{
    // The five zero bytes before the point run belong to no run, so the scan has to pass over them
    // to find the last one.
    return concat({colorRun(big, ColorForm::Long, ' ', kFaces), colorRun(big, ColorForm::Short, 20, kEdges),
                   std::vector<uint8_t>(5, 0), colorRun(big, ColorForm::Short, 5, kPoints)});
}

class CgrColors : public ::testing::Test {
protected:
    // The fixture does this even when an ASSERT has ended the test early, so no document reaches
    // the next test.
    void TearDown() override { releaseDocument(); }
};

TEST_F(CgrColors, RunsAreScannedInBothOrders)
{
    for (bool big : {false, true}) {
        CC5CgrDocument& document = loadContainer(big, threeRuns(big), {});
        const CC5ColorTables& t = document.colorStream().colorTables();
        SCOPED_TRACE(big);
        ASSERT_EQ(t.faceColorRecords.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(t.faceColorRecords[i], rgbOf(kFaces[i]));
        // Three colours in one run give a single length of 3, not three lengths of 1.
        EXPECT_EQ(t.faceRunLengths, std::vector<int>{3});
        ASSERT_EQ(t.edgeColorRecords.size(), 2u);
        EXPECT_EQ(t.edgeColorRecords[1], rgbOf(kEdges[1]));
        ASSERT_EQ(t.pointColorRecords.size(), 1u);
        EXPECT_EQ(t.pointColorRecords[0], rgbOf(kPoints[0]));
    }
}

TEST_F(CgrColors, TagsPairWithTheRecordsInOrder)
{
    struct Case {
        const char* name;
        std::vector<int32_t> faceTags;
        int32_t tag;
        int kind;  // -1 solid colour, else the element colour kind
        bool found;
        Rgb rgb;
    };
    // The colours a query writes when the tag has none: this one for solid colours, the next for
    // kind 0.
    const Rgb solid = {210, 210, 255};
    const Rgb element = {243, 254, 177};
    // Face tags pair with kFaces by position. With 0x11, 0x11, 0x13 the doubled tag owns positions
    // 0 and 1: the solid query gives position 0 and the surface query position 1. A fourth tag
    // finds no fourth colour and gets the default.
    const std::vector<Case> cases = {
        {"the i-th face tag", {0x11, 0x12, 0x13}, 0x12, -1, true, rgbOf(kFaces[1])},
        {"a tag not listed", {0x11, 0x12, 0x13}, 0x14, -1, false, solid},
        {"a duplicate tag: the solid colour is the first", {0x11, 0x11, 0x13}, 0x11, -1, true, rgbOf(kFaces[0])},
        {"a duplicate tag: a surface face's is the second", {0x11, 0x11, 0x13}, 0x11, 0, true, rgbOf(kFaces[1])},
        {"more tags than colours", {0x11, 0x12, 0x13, 0x14}, 0x14, -1, false, solid},
        {"curves pair sorted", {}, 0x21, 1, true, rgbOf(kEdges[0])},
        {"curves pair sorted, second", {}, 0x31, 1, true, rgbOf(kEdges[1])},
        {"points", {}, 0x41, 2, true, rgbOf(kPoints[0])},
        {"a curve tag asked as a face of a surface group", {}, 0x77, 0, false, element},
    };
    for (const Case& c : cases) {
        for (bool big : {false, true}) {
            CC5CgrDocument& document = loadContainer(big, threeRuns(big), c.faceTags);
            CC5ColorTables& t = document.colorStream().colorTables();
            // Entered out of order on purpose of the sorted pairing: 0x21 takes the first edge
            // colour and 0x31 the second.
            t.curveTags = {0x31, 0x21};
            t.pointTags = {0x41};
            // Comes after the curve and point tags are in place and before the first query.
            readSurfacicReps(document);
            int rgb[3] = {-5, -5, -5};
            const bool found = c.kind < 0 ? document.getSolidColor(c.tag, rgb) : document.getElementColor(c.tag, rgb, c.kind);
            SCOPED_TRACE(c.name);
            EXPECT_EQ(found, c.found);
            EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), c.rgb);
        }
    }
}

TEST_F(CgrColors, FaceTagsPairByIndexEvenWhenTheirRunsComeInAnotherOrder)
{
    // Discarded faces stand first among the runs but last (as tag 0) in
    // "SurfacicReps": every colour shifts by one.
    const Rgba discarded = {1, 1, 1, 0};
    const auto runs = concat({colorRun(false, ColorForm::Long, '0', {discarded}), std::vector<uint8_t>(3, 0),
                              colorRun(false, ColorForm::Long, ' ', kFaces)});
    // Four tags meet four records from two runs: 0x11 takes the discarded colour, 0x12 takes
    // kFaces[0], 0x13 takes kFaces[1] and tag 0 takes kFaces[2].
    CC5CgrDocument& document = loadContainer(false, runs, {0x11, 0x12, 0x13, 0});
    readSurfacicReps(document);
    // The runs keep their separate lengths, but the pairing counts straight through them.
    EXPECT_EQ(document.colorStream().colorTables().faceRunLengths, (std::vector<int>{1, 3}));
    int rgb[3];
    ASSERT_TRUE(document.getSolidColor(0x11, rgb));
    EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), rgbOf(discarded));
    ASSERT_TRUE(document.getSolidColor(0x12, rgb));
    EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), rgbOf(kFaces[0]));
    // Tag 0 is looked up like any other tag and gives the colour of the last position.
    ASSERT_TRUE(document.getSolidColor(0, rgb));
    EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), rgbOf(kFaces[2]));
}

TEST_F(CgrColors, ContainersOfZerosMakeNoDocumentAndReleaseFreesIt)
{
    loadContainer(false, threeRuns(false), {0x11});
    const std::vector<uint8_t> zeros(64, 0);
    // A container that yields no document must leave the loaded one in place, so a non-null
    // current document does not prove that the latest load worked.
    readCgrColorContainer(zeros.data(), static_cast<int32_t>(zeros.size()), 14, 1);
    EXPECT_NE(currentCgrDocument(), nullptr);  // the previous one stays
    loadContainer(false, threeRuns(false), {0x11});  // replaces it
    releaseDocument();
    EXPECT_EQ(currentCgrDocument(), nullptr);
    int rgb[3] = {1, 2, 3};
    // With no document loaded the search reports 0 and leaves the caller's colour as it was.
    EXPECT_EQ(findCgrElementColor(0x11, rgb, kCgrColorPoints), 0);
    EXPECT_EQ(rgb[0], 1);
}

TEST_F(CgrColors, OlderLayoutsSearchTheRecordOfAnEdge)
{
    // Code 13 selects the search through the stream. The tag does not occur in the runs, so the
    // search fails and rgb keeps its -7.
    CC5CgrDocument& document = loadContainer(false, threeRuns(false), {}, 13);
    int rgb[3] = {-7, -7, -7};
    EXPECT_FALSE(document.getElementColor(0x5555, rgb, 1));
    EXPECT_EQ(rgb[0], -7);
    // Kind 3 lies outside the kinds 0 to 2 used by the other queries and is answered with false.
    EXPECT_FALSE(document.getElementColor(0x5555, rgb, 3));
}

// Works on a stream of its own and loads no document, so it needs no fixture.
TEST(CgrColorRuns, ARecordCutByTheEndEndsTheScan)
{
    for (bool big : {false, true}) {
        std::vector<uint8_t> bytes = colorRun(big, ColorForm::Long, ' ', {kFaces[0]});
        // Six bytes leave the record incomplete; the scan must drop it and not store a partly read
        // colour.
        bytes.resize(6);
        CC5ByteStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()), big ? 0 : 1);
        stream.setDataSize(static_cast<uint32_t>(bytes.size()));
        stream.scanColorRuns(0);
        EXPECT_TRUE(stream.colorTables().faceColorRecords.empty());
    }
}

}  // namespace

namespace {

// A coloured face of one triangle, and a body of that face alone.
CgrFaceSpec oneTriangle()
{
    CgrFaceSpec face;
    face.contentByte = 0x41;
    // Indices into the three vertices that bodyOf supplies; the face cannot be used with a body
    // that has fewer.
    face.triangles = {0, 1, 2};
    return face;
}

CgrBodySpec bodyOf(const CgrFaceSpec& face)
{
    CgrBodySpec body;
    body.vertices = {Xyz{1, 0, 0}, Xyz{0, 1, 0}, Xyz{0, 0, 1}};
    body.faces = {face};
    return body;
}

// The part's colour document keeps what its records gave, so a container
// whose records are cut is not answered as a loaded document.
TEST_F(CgrColors, TheReadResultOfTheContainerIsKept)
{
    const CgrFaceSpec face = oneTriangle();
    const CgrBodySpec body = bodyOf(face);
    CgrOlderBodySpec older;
    older.vertices = body.vertices;
    older.faces = {face};
    for (int code : {13, 14}) {
        for (bool cut : {false, true}) {
            // The record layout depends on the code: 14 takes a part body, 13 the older body with
            // the same vertices and face.
            CgrRecordWriter w(false, code);
            if (code == 14)
                w.partBody(body);
            else
                w.olderPartBody(older, 0);
            // The records are cut before the container is built around them, so the container
            // itself is well formed and the failure comes from reading the records.
            if (cut)
                w.bytes.resize(w.bytes.size() / 2);
            CgrContainerSpec spec;
            spec.describe = describeBytes(code, false);
            spec.records = w.bytes;
            const std::vector<uint8_t> bytes = cgrContainer(spec);
            readCgrColorContainer(bytes.data(), static_cast<int32_t>(bytes.size()), code, 1);
            CC5CgrDocument* document = nullptr;
            SCOPED_TRACE(std::to_string(code) + (cut ? " cut" : " whole"));
            // The result tells a cut stream (-1) from a whole one (1). The pointer is filled in
            // the same way in both cases, so a caller has to look at the result and not at the
            // pointer.
            EXPECT_EQ(getCurrentCgrDocument(document), cut ? -1 : 1);
            EXPECT_EQ(document, currentCgrDocument());
        }
    }
}

}  // namespace

namespace {

// Loading keeps what the bytes gave (the colour tables and the scene) but not
// the bytes that nothing reads again: the record stream's after the read, and
// the colour stream's once its runs are scanned. The older layouts search the
// colour stream at every query, so it keeps its bytes there.
TEST_F(CgrColors, LoadingFreesTheBytesThatAreNotReadAgain)
{
    const CgrFaceSpec face = oneTriangle();
    const CgrBodySpec body = bodyOf(face);
    for (int code : {13, 14}) {
        SCOPED_TRACE(code);
        CgrRecordWriter w(false, code);
        if (code == 14) {
            w.partBody(body);
        } else {
            CgrOlderBodySpec older;
            older.vertices = body.vertices;
            older.faces = {face};
            w.olderPartBody(older, 0);
        }
        CgrContainerSpec spec;
        spec.describe = describeBytes(code, false);
        spec.records = w.bytes;
        spec.colorRuns = threeRuns(false);
        // One tag for each of the three face colours, so that 0x12 can be checked below as the
        // second.
        spec.surfacic = surfacicReps(false, {0x11, 0x12, 0x13});
        const std::vector<uint8_t> bytes = cgrContainer(spec);
        readCgrColorContainer(bytes.data(), static_cast<int32_t>(bytes.size()), code, 1);
        CC5CgrDocument* document = currentCgrDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->getPartBodyCount(), 1);
        // The stream object outlives its bytes: it is still there, with length 0 and no data.
        ASSERT_TRUE(document->hasRecordStream());
        EXPECT_EQ(document->getRecordStream()->getLength(), 0u);
        EXPECT_TRUE(document->getRecordStream()->getData().empty());
        if (code == 13) {
            // The older layout keeps the whole container, not just the part with the colour runs.
            EXPECT_EQ(document->colorStream().getData().size(), bytes.size());
            continue;
        }
        EXPECT_TRUE(document->colorStream().getData().empty());
        // The stream is already empty here, so pairing and query work from what loading kept: 0x12
        // is the second tag and gives kFaces[1].
        readSurfacicReps(*document);
        int rgb[3];
        ASSERT_TRUE(document->getSolidColor(0x12, rgb));
        EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), rgbOf(kFaces[1]));
    }
}

}  // namespace
