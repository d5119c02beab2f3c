/*
 * Builds small annotated files in memory and checks what the query answers about their two main
 * data lists. The first list supplies text blocks and the second supplies placed blocks; loading a
 * file fills both, and the query and its annotations read from them. The lists, the current
 * document and the reader error are shared state, so the fixture sets them up and clears them
 * around each test. Releasing the lists while a query or annotation is still held is part of what
 * is tested: both must then answer that nothing is loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reader/cgr/cgr_current_document.h"
#include "reader/cgr/cgr_document.h"
#include "reader/cgr/cgr_main_data.h"
#include "reader/cgr/cgr_query.h"
#include "reader/storage/container_state.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cgr_main_data_writer.h"

using namespace cv5test;

namespace {

// Puts a different value in each slot the tests look at, so an expected number can be traced to
// its source. Slots not set here stay 0.
std::array<float, 16> matrixWith(float first, float x, float y)
{
    std::array<float, 16> m = {};
    m[0] = first;
    m[1] = 0.25f;
    m[5] = 1.0f;
    m[12] = x;
    m[13] = y;
    m[14] = 9.0f;
    return m;
}

// A first list with a text block (and a block whose Q record also holds a
// kind-83 leaf), a second list with one placed block.
std::vector<uint8_t> firstList(const std::string& font)
{
    MainDataWriter w(false);
    w.blockCount(2);
    // The second argument is the number of records that follow: here the D record and the 137
    // record, in the block below just one.
    w.beginBlock(3, 2);
    Record137Spec text;
    text.withMatrix = true;
    // The block's own matrix and the one in its P record differ in every argument, so the
    // placement checks can tell which of the two a value came from.
    text.matrix = matrixWith(0.75f, 4.0f, 5.0f);
    text.p.withMatrix = true;
    text.p.matrix = matrixWith(0.5f, 6.0f, 7.0f);
    TextLeafSpec leaf;
    leaf.font = font;
    leaf.text = "Hello";
    leaf.floats = {1.0f, 2.0f, 3.5f};
    leaf.styleBytes = {10, 20, 30};
    // Two leaves, the second with default contents, which is why the annotation later counts 2
    // texts while only text 0 is compared.
    text.p.qs = {QSpec{{leaf, TextLeafSpec{}}, 0}};
    w.dRecord(-10, 4);  // moves 4 bytes forward
    w.w.u8(0);          // the byte a block reads after a D record
    w.record137(text);
    w.beginBlock(9, 1);
    Record137Spec mixed;
    // 131 is hexadecimal 83, the extra leaf kind. It keeps this block from being a text block
    // although it holds the same text leaf, so the query counts 1 text block and not 2.
    mixed.p.qs = {QSpec{{leaf}, 131}};
    w.record137(mixed);
    return w.bytes();
}

std::vector<uint8_t> secondList()
{
    MainDataWriter w(false);
    w.blockCount(1);
    w.beginBlock(-3, 1);
    Record137Spec placed;
    placed.withMatrix = true;
    placed.matrix = matrixWith(2.0f, 11.0f, 12.0f);
    // With a matrix but no P record the block counts as a placement and not as text.
    placed.withP = false;
    w.record137(placed);
    return w.bytes();
}

// Gives each test a clean reader error and leaves no lists or current document behind for the next
// one.
class CgrMainData : public ::testing::Test {
protected:
    void SetUp() override
    {
        enableMainDataStreamReading();
        setReaderError(kReaderErrorNone);
        containerState().fileKind = kFileKindTessellated;
    }
    void TearDown() override
    {
        releaseMainDataLists();
        replaceCurrentCgrDocument(nullptr);
        setReaderError(kReaderErrorNone);
    }
    // Returns the shared current document, not one the caller owns, so use the reference only
    // until the next load. A file with a bad list must still leave a document here, since the
    // result is dereferenced without a check.
    CC5CgrDocument& load(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second)
    {
        const std::vector<uint8_t> file = annotatedCgrFile(first, second);
        buildCgrDocument(file.data(), static_cast<int64_t>(file.size()), 14, 1);
        return *currentCgrDocument();
    }
};

TEST_F(CgrMainData, TextBlocksThroughTheQuery)
{
    // The three spellings of the font name must give identical answers, and the style must return
    // the name exactly as written, with its case and ending kept.
    for (const std::string font : {"SYM2_Italic.font", "sym2_italic.font", "SYM2_Italic.fonts"}) {
        // Made through the document interface, as a caller holding any document sees it.
        const CC5CgrDocumentBase& document = load(firstList(font), secondList());
        SCOPED_TRACE(font);
        ASSERT_EQ(getReaderError(), 0);
        std::unique_ptr<CC5CgrQuery> query(document.createQuery());
        ASSERT_TRUE(query);
        int count = -1;
        EXPECT_EQ(query->getTextBlockCount(count), kCgrApiDone);
        EXPECT_EQ(count, 1);
        // Kind 0 is accepted when counting and finds the one text block, yet it is a bad argument
        // when asking for an annotation below.
        EXPECT_EQ(query->countTextBlocks(0, count), kCgrApiDone);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(query->countTextBlocks(2, count), kCgrApiDone);
        EXPECT_EQ(count, 0);
        CC5CgrTextAnnotation* raw = nullptr;
        EXPECT_EQ(query->getTextAnnotationOfKind(0, 0, raw), kCgrApiBadArgument);
        EXPECT_EQ(raw, nullptr);
        EXPECT_EQ(query->getTextAnnotation(1, raw), kCgrApiOutOfRange);
        ASSERT_EQ(query->getTextAnnotationOfKind(1, 0, raw), kCgrApiDone);
        // The caller owns the annotation handed out through the raw pointer.
        std::unique_ptr<CC5CgrTextAnnotation> annotation(raw);
        EXPECT_EQ(annotation->getTextCount(count), kCgrApiDone);
        EXPECT_EQ(count, 2);
        std::string text;
        EXPECT_EQ(annotation->getText(0, text), kCgrApiDone);
        EXPECT_EQ(text, "Hello");
        EXPECT_EQ(annotation->getText(2, text), kCgrApiOutOfRange);
        CC5CgrTextStyle style;
        EXPECT_EQ(annotation->getTextStyle(style), kCgrApiDone);
        EXPECT_EQ(style.fontName, font);
        // The height is the third of the leaf's floats (1, 2, 3.5).
        EXPECT_EQ(style.height, 3.5);
        // The style bytes come out in reverse: 10, 20, 30 in the leaf gives 30 as byte 0 and 10 as
        // byte 2.
        EXPECT_EQ(style.styleByte0, 30);
        EXPECT_EQ(style.styleByte2, 10);
        CC5CgrPlacement placement;
        EXPECT_EQ(annotation->getPlacement(placement), kCgrApiDone);
        // The angle is the arc cosine of the first value in the P record's matrix: 0.5 gives 60
        // degrees. The block's own 0.75 would give about 41.4.
        EXPECT_NEAR(placement.angle, 60.0, 1e-6);
        EXPECT_EQ(placement.f[0], 1.0f);
        EXPECT_EQ(placement.f[3], 4.0f);
        // These two are the x and y of the P record's matrix, while 0.75 at index 6 and 4 at index
        // 12 come from the block's own matrix.
        EXPECT_EQ(placement.f[4], 6.0f);
        EXPECT_EQ(placement.f[5], 7.0f);
        EXPECT_EQ(placement.f[6], 0.75f);
        EXPECT_EQ(placement.f[12], 4.0f);
        int flag = -1;
        EXPECT_EQ(annotation->getModeFlag(flag), kCgrApiDone);
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(query->getPlacementCount(count), kCgrApiDone);
        EXPECT_EQ(count, 1);
        float out[9];
        EXPECT_EQ(query->getPlacement(0, out, flag), kCgrApiDone);
        EXPECT_EQ(out[0], 2.0f);
        // The nine floats are a shortened matrix: x, element 12 of the sixteen, lands at index 6.
        EXPECT_EQ(out[6], 11.0f);
        EXPECT_EQ(flag, 1);  // a negative mode byte counts as low
        EXPECT_EQ(query->getPlacement(1, out, flag), kCgrApiOutOfRange);

        releaseMainDataLists();  // the tree is gone: both answer "nothing loaded"
        EXPECT_EQ(annotation->getTextCount(count), kCgrApiNothingLoaded);
        EXPECT_EQ(query->getTextBlockCount(count), kCgrApiNothingLoaded);
    }
}

TEST_F(CgrMainData, BadListsRecordTheirErrors)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> first;
        int error;
    };
    MainDataWriter notABlock(false);
    notABlock.blockCount(1);
    notABlock.w.u8('x');
    MainDataWriter stuck(false);  // a D record that would move back onto itself
    stuck.blockCount(1);
    stuck.beginBlock(0, 1);
    stuck.dRecord(0, 0);
    MainDataWriter deep(false);
    deep.blockCount(1);
    deep.beginBlock(0, 1);
    // Each group holds just one further group, so the nesting grows without reaching a leaf. The
    // case pins the error, not the depth at which reading stops.
    for (int k = 0; k < 200; ++k)
        deep.beginGroup(1);
    for (const Case& c : {Case{"no block tag", notABlock.bytes(), kReaderErrorMainDataFirst},
                          Case{"a D record moving back", stuck.bytes(), kReaderErrorMainDataFirst},
                          Case{"groups 200 deep", deep.bytes(), kReaderErrorMainDataFirst}}) {
        // Cleared for each case, so an error left by the one before cannot pass for this one's.
        setReaderError(kReaderErrorNone);
        CC5CgrDocument& document = load(c.first, secondList());
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getReaderError(), c.error);
        EXPECT_EQ(secondBlockList(), nullptr);  // the second list is not loaded after a failed first
        EXPECT_EQ(static_cast<const CC5CgrDocumentBase&>(document).createQuery(), nullptr);
        releaseMainDataLists();
    }
}

// Every result of the query for one loaded document. Nothing made (7) is the
// answer for a block its text source refuses; the query lists text blocks
// only, so its sources always make one.
TEST_F(CgrMainData, ResultCodesOfTheQuery)
{
    CC5CgrDocument& document = load(firstList("SYM2_Italic.font"), secondList());
    ASSERT_EQ(getReaderError(), 0);
    std::unique_ptr<CC5CgrQuery> query(document.createQuery());
    ASSERT_TRUE(query);
    const CC5CgrBlockList* first = firstBlockList();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->blocks.size(), 2u);
    // Owns every annotation the cases create. Null results are stored too, so an index matches the
    // order of the calls: kind 0 leaves null at 0 and the first text block's annotation sits at 1,
    // where the last case looks for it.
    std::vector<std::unique_ptr<CC5CgrTextAnnotation>> made;
    CC5CgrTextAnnotation* raw = nullptr;
    // The query call is evaluated as the argument, so raw is already filled when the body runs.
    // Resetting it stops the next case from taking ownership of the same annotation twice.
    auto annotationResult = [&](int result) {  // keeps what the call gave in raw
        made.emplace_back(raw);
        raw = nullptr;
        return result;
    };
    auto sourceResult = [&](const CC5CgrBlock* block) {
        CC5CgrTextAnnotation* annotation = CC5CgrTextSource(block).createTextAnnotation();
        made.emplace_back(annotation);
        return annotation ? kCgrApiDone : kCgrApiNothingMade;
    };
    struct Case {
        const char* name;
        std::function<int()> call;
        int result;
    };
    // Also receives the flag of the placement call, whose value is not checked.
    int count = 0;
    float out[9];
    const std::vector<Case> cases = {
        {"kind 0", [&] { return annotationResult(query->getTextAnnotationOfKind(0, 0, raw)); },
         kCgrApiBadArgument},
        {"a text block", [&] { return annotationResult(query->getTextAnnotation(0, raw)); }, kCgrApiDone},
        {"a text block of its kind", [&] { return annotationResult(query->getTextAnnotationOfKind(1, 0, raw)); },
         kCgrApiDone},
        {"a text block beyond the list", [&] { return annotationResult(query->getTextAnnotation(-1, raw)); },
         kCgrApiOutOfRange},
        {"a kind without blocks", [&] { return annotationResult(query->getTextAnnotationOfKind(2, 0, raw)); },
         kCgrApiOutOfRange},
        {"a placement beyond the list", [&] { return query->getPlacement(1, out, count); }, kCgrApiOutOfRange},
        {"the source of the text block", [&] { return sourceResult(first->blocks[0].get()); }, kCgrApiDone},
        {"the source of a block that is no text", [&] { return sourceResult(first->blocks[1].get()); },
         kCgrApiNothingMade},
        {"the source of no block", [&] { return sourceResult(nullptr); }, kCgrApiNothingMade},
        {"counts after the lists are released",
         [&] {
             // Ends the life of the blocks that first points to, so the cases using them must stay
             // above this one, and the annotation case below depends on the release having
             // happened.
             releaseMainDataLists();
             return query->getTextBlockCount(count);
         },
         kCgrApiNothingLoaded},
        {"an annotation after the lists are released", [&] { return made.size() > 1 && made[1] ? made[1]->getTextCount(count) : -1; },
         kCgrApiNothingLoaded},
    };
    // The calls run here, in table order, and not when the table is built.
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.result) << c.name;
}

}  // namespace
