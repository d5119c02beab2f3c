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
using Edge = CgrRecordWriter::SurfacicEdge;

// Loads the part's colour container and gives the current document.
CC5CgrDocument& loadPart(int releaseCode, const std::vector<CgrSceneBody>& bodies,
                         const std::vector<uint8_t>& surfacic, const std::vector<int>& runLengths)
{
    const std::vector<uint8_t> bytes = cgrPartContainer(releaseCode, bodies, surfacic, runLengths);
    readCgrColorContainer(bytes.data(), static_cast<int32_t>(bytes.size()), releaseCode, 1);
    CC5CgrDocument* document = currentCgrDocument();
    EXPECT_NE(document, nullptr);
    EXPECT_EQ(document->getPartBodyCount(), static_cast<int>(bodies.size()));
    EXPECT_EQ(document->colorStream().colorTables().faceRunLengths, runLengths);
    return *document;
}

class CgrSurfacicReps : public ::testing::Test {
protected:
    void TearDown() override { releaseDocument(); }
};

// With release 16 the face records of each part body stand in its own round,
// and the body records in rounds of their own; a body that owns none of them
// (an open body, a body without faces or without edges) still takes its round.
TEST_F(CgrSurfacicReps, Release16BodiesWithoutFacesOrEdgesTakeARoundThatReadsNothing)
{
    const CgrSceneBody open{true, 0, 1};
    const CgrSceneBody wire{false, 0, 1, 0};
    struct Case {
        const char* name;
        std::vector<CgrSceneBody> bodies;
        std::vector<std::vector<int32_t>> faceRounds;  // the face tags of one part body each
        std::vector<std::vector<Edge>> bodyRecords;
    };
    const std::vector<Case> cases = {
        {"an open body ahead of a solid", {open, {false, 2, 0}}, {{0x11, 0x12}}, {}},
        {"a body without faces ahead of a solid", {wire, {false, 2, 0}}, {{0x11, 0x12}}, {}},
        {"the edges of a solid after an open body's", {open, {false, 2, 1}}, {{0x11, 0x12}}, {{Edge{}}}},
        {"the edges of a solid after a solid without edges",
         {{false, 1, 0}, {false, 1, 2}},
         {{0x11}, {0x12}},
         {{Edge{}, Edge{}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CgrRecordWriter surfacic(false, 16);
        std::vector<int32_t> faceTags;
        for (const auto& round : c.faceRounds) {
            surfacic.surfacicIds(round);
            faceTags.insert(faceTags.end(), round.begin(), round.end());
        }
        for (const auto& record : c.bodyRecords)
            surfacic.surfacicBodyRecord(record);
        CC5CgrDocument& document = loadPart(16, c.bodies, surfacic.bytes, {static_cast<int>(faceTags.size())});
        ASSERT_NO_THROW(readSurfacicReps(document));
        EXPECT_EQ(document.colorStream().colorTables().surfacicTags, faceTags);
        for (size_t k = 0; k < faceTags.size(); ++k) {
            int rgb[3] = {0, 0, 0};
            ASSERT_TRUE(document.getSolidColor(faceTags[k], rgb));
            const Rgba expected = cgrFaceColour(static_cast<int>(k));
            EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), (Rgb{expected[0], expected[1], expected[2]}));
        }
        releaseDocument();
    }
}

// Every kind of round of release 16 in one stream: a header that names groups
// to skip after each run, bodies that own no face, body records under 0x60
// and 'R', point items, and a target that moves on to the second run.
TEST_F(CgrSurfacicReps, Release16ReadsEveryKindOfRound)
{
    const std::vector<CgrSceneBody> bodies = {
        {true, 0, 1},      // 0: open body
        {false, 2, 2, 1},  // 1: two faces, two edges of kind 1
        {false, 0, 2, 0},  // 2: two edges of kind 0, no face
        {false, 1, 0},     // 3: one face
    };
    CgrRecordWriter s(false, 16);
    s.surfacicHeader(2);
    s.surfacicIds({0x11, 0x12});  // B: 0 owns none, 1 owns these
    s.surfacicGroups({1, 0});     // after the first run
    s.surfacicBodyRecord({Edge{0x60, 1}, Edge{0x60, 1, 4}});  // A: 0 owns none, 1 owns this
    s.surfacicPointItems(2);
    s.surfacicBodyRecord({Edge{'R', 0, 0}, Edge{0x60, 0}});  // A: 2
    s.surfacicIds({0x13});                    // B: 2 owns none, 3 owns this
    CC5CgrDocument& document = loadPart(16, bodies, s.bytes, {2, 1});
    ASSERT_NO_THROW(readSurfacicReps(document));
    EXPECT_EQ(document.colorStream().colorTables().surfacicTags, (std::vector<int32_t>{0x11, 0x12, 0x13}));
    int rgb[3] = {0, 0, 0};
    ASSERT_TRUE(document.getSolidColor(0x13, rgb));
    EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), (Rgb{cgrFaceColour(2)[0], cgrFaceColour(2)[1], cgrFaceColour(2)[2]}));
}

// A round after which nothing changed would be read again for ever.
TEST_F(CgrSurfacicReps, RoundsThatChangeNothingAreFormatErrors)
{
    CgrRecordWriter stuck(false);  // a body record under 0x60, which release 14 reads as 'R' items
    stuck.surfacicBodyRecord({Edge{0x60, 0, 0}});
    CgrRecordWriter negative(false);  // a group of length 6k + 8 below 0 after the first run
    negative.surfacicHeader(1);
    negative.surfacicIds({0x11, 0x12});
    negative.surfacicGroups({-5});
    negative.zeros(20);
    CgrRecordWriter edgesOfNoBody(false, 16);
    edgesOfNoBody.surfacicIds({0x11});
    edgesOfNoBody.surfacicBodyRecord({Edge{}});
    CgrRecordWriter facesOfNoBody(false, 16);
    facesOfNoBody.surfacicIds({0x11});
    facesOfNoBody.surfacicIds({0x12});
    struct Case {
        const char* name;
        int releaseCode;
        std::vector<uint8_t> surfacic;
        std::vector<int> runs;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"release 14: a body record under 0x60", 14, stuck.bytes, {1, 1}, "In Surfacic Reps::-No Progress"},
        {"a group of negative length", 14, negative.bytes, {2, 1}, "In Surfacic Reps::-Negative Group Length"},
        {"release 16: a body record past the last part body", 16, edgesOfNoBody.bytes, {1, 1},
         "In Surfacic Reps::-No Progress"},
        {"release 16: id records past the last part body", 16, facesOfNoBody.bytes, {1, 1},
         "In Surfacic Reps::-No Progress"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CC5CgrDocument& document = loadPart(c.releaseCode, {{false, 1, 0}}, c.surfacic, c.runs);
        try {
            readSurfacicReps(document);
            ADD_FAILURE() << "read to the end";
        } catch (const CC5CgrException& e) {
            EXPECT_STREQ(e.getMessage(), c.message);
        }
        releaseDocument();
    }
}

}  // namespace
