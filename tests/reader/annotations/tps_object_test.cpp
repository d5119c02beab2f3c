#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "reader/annotations/c5_tps_object.h"
#include "reader/features/c5_feature_container.h"
#include "reader/util/tag_stream.h"
#include "tests/support/annotation_writer.h"
#include "tests/support/tag_stream_writer.h"

using cv5test::TagStreamWriter;

namespace {

constexpr uint8_t kSentinel = 0x99;

// The process-wide stream bound to the written block, with a container for the names.
struct BlockFixture {
    explicit BlockFixture(const TagStreamWriter& writer) : bytes(writer.data())
    {
        tagStream().attach(bytes.data(), &container, static_cast<int32_t>(bytes.size()));
        tagStream().seek(6);
    }
    ~BlockFixture() { tagStream().attach(nullptr, nullptr, 0); }

    std::vector<uint8_t> bytes;
    CC5FeatureContainer container;
};

TEST(TpsObject, TypeNamesClassifyExactly)
{
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"CATTPSCameraCache", -26}, {"CATTPSGenerativeDimData", 26}, {"CATTPSIsADefaultAnnot", -34},
        {"CATTPSDefaultAnnot", 33}, {"BasicEasy", 1006}, {"CATTPSDeviationCorrelatedData", 1005},
        {"CATTPSAnnotationTasData", 1007}, {"RGESpecObject", 1}, {"CATTPSAssociatedBasicDimData", 30},
        {"rgespecobject", 0}, {"RGESpecObject ", 0}, {"", 0}, {nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classifyTpsType(c.name), c.code) << (c.name ? c.name : "null");
}

struct BodyCase {
    const char* what;
    const char* typeName;
    std::function<void(TagStreamWriter&)> body;
    std::function<void(const CC5TpsObject&)> check;
};

TEST(TpsObject, BodiesFollowTheirTypesGrammar)
{
    const BodyCase cases[] = {
        {"unknown type reads nothing more", "CATTPSTextdata", [](TagStreamWriter&) {},
         [](const CC5TpsObject& t) { EXPECT_EQ(t.getTypeCode(), 0); }},
        {"view transformation without integers", "CATTPSViewTransfData",
         [](TagStreamWriter& w) { w.number(3).doubleValue(1).marker(232).marker(231).number(0); },
         [](const CC5TpsObject& t) {
             EXPECT_EQ(t.getDoubleCount(), 3);
             EXPECT_EQ(t.getDouble(2), 1.0);
             EXPECT_EQ(t.getIntCount(), 0);
         }},
        {"view transformation with integers", "CATTPSViewTransfData",
         [](TagStreamWriter& w) { w.number(2).doubleValue(1).doubleValue(2).number(1).number(7).number(8).number(0); },
         [](const CC5TpsObject& t) {
             ASSERT_EQ(t.getIntCount(), 2);
             EXPECT_EQ(t.getInt(1), 8);
         }},
        {"empty view transformation", "CATTPSViewTransfData", [](TagStreamWriter& w) { w.number(0).number(5); },
         [](const CC5TpsObject& t) { EXPECT_EQ(t.getDoubleCount(), 0); }},
        {"integer block with a long tail", "RGEInteger",
         [](TagStreamWriter& w) { w.number(1).number(4).bytes({213, 0}).number(0).number(0).number(0); },
         [](const CC5TpsObject& t) { EXPECT_EQ(t.getInt(0), 4); }},
        {"integer block with a short tail", "RGEInteger", [](TagStreamWriter& w) { w.number(1).number(4).number(0); },
         [](const CC5TpsObject& t) { EXPECT_EQ(t.getTypeCode(), -1); }},
        {"flag note items", "CATTPSFlagNoteData",
         [](TagStreamWriter& w) {
             w.number(4);
             w.number(11).block({1, 2, 3}).number(0);      // a number and a block: one item
             w.number(12).number(13);                      // two numbers: one item
             w.marker(230).byte(0);                        // one skipped byte
             w.marker(250).bytes({0, 0}).int32(0).byte(2).text("ab");  // a counted text
             w.number(0);                                  // the trailing value
         },
         [](const CC5TpsObject& t) {
             ASSERT_EQ(t.getIntCount(), 2);
             EXPECT_EQ(t.getInt(0), 11);
             EXPECT_EQ(t.getInt(1), 12);
         }},
        {"raw integers keep their stored bytes", "BasicEasy",
         [](TagStreamWriter& w) {
             w.number(2).int32Number(0x00112233).number(5);
             w.number(1).doubleValue(0.25);
             w.number(2).name("first").name("second");
             w.number(0).number(1).number(9);
             for (int i = 0; i < 5; ++i)
                 w.number(0);
         },
         [](const CC5TpsObject& t) {
             EXPECT_EQ(t.getTypeCode(), 1006);
             ASSERT_EQ(t.getIntCount(), 3);
             EXPECT_EQ(t.getInt(0), 0x00112233);
             EXPECT_EQ(t.getInt(2), 9);
             ASSERT_NE(t.getRawIntBytes(0), nullptr);
             EXPECT_EQ(t.getRawIntBytes(0)[0], 0x33);
             EXPECT_EQ(t.getRawIntBytes(0)[3], 0x00);
             EXPECT_EQ(t.getRawIntBytes(2), nullptr);
             ASSERT_EQ(t.getReferenceCount(), 2);
             EXPECT_STREQ(t.getReference(1), "second");
             EXPECT_EQ(t.getReference(2), nullptr);
         }},
        {"target groups", "CATTPSTargetData",
         [](TagStreamWriter& w) { w.number(2).number(1).number(3).number(2).number(4).number(5).number(0).number(0).number(0).number(0); },
         [](const CC5TpsObject& t) { EXPECT_EQ(t.getIntCount(), 3); }},
        {"annotation data with a block", "CATTPSAnnotData",
         [](TagStreamWriter& w) { w.number(0).number(0).block({7, 7}).number(0); },
         [](const CC5TpsObject& t) { EXPECT_EQ(t.getTypeCode(), 6); }},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TagStreamWriter w;
        w.name("Bloc").name(c.typeName);
        c.body(w);
        w.byte(kSentinel);
        BlockFixture f(w);
        CC5TpsObject block;
        EXPECT_EQ(block.read(), 1);
        EXPECT_STREQ(block.getName(), "Bloc");
        EXPECT_STREQ(block.getTypeName(), c.typeName);
        c.check(block);
        EXPECT_EQ(tagStream().peekByte(), kSentinel);
        EXPECT_EQ(block.getLinkId(0), -1);
        EXPECT_EQ(block.getBlockId(0), -1);
    }
}

// A view transformation whose count is a structure byte: 255 doubles, the
// first of them that byte, then a value that is not 0 and integers read at a
// second structure byte.
std::vector<uint8_t> viewTransformation()
{
    std::vector<uint8_t> body(1, 0x05);
    body.insert(body.end(), 254, 232);
    body.push_back(130);
    body.push_back(0x05);
    return body;
}

// A non-number where a count belongs counts as its tag: a structure byte,
// left unread, counts 255, and a marker is consumed and counts its own value.
// The list reads on, at the end of the section as anywhere else; an integer
// read at a structure byte reads no byte and ends its list, so that no list
// holds more values than it read bytes, and one left-out count cannot make
// 255 groups of 255 values out of nothing.
TEST(TpsObject, CountsThatAreNoNumbersReadOn)
{
    const struct {
        const char* what;
        const char* typeName;
        std::vector<uint8_t> body;
        int integers;
        int consumed;  // bytes of the body read
    } cases[] = {
        {"a structure byte before integers", "CATTPSCaptureCGData", {0x05}, 1, 0},
        {"an end marker before integers", "CATTPSCaptureData", {254, 0x05}, 1, 1},
        {"a structure byte before references", "CATTPSTextData", {0x32, 0x7F, 0, 0, 0}, 0, 0},
        {"a structure byte before flag note items", "CATTPSFlagNoteData", {0x05}, 0, 0},
        {"a structure byte before target groups", "CATTPSTargetData", {0x05}, 1, 0},
        {"a structure byte before a view transformation", "CATTPSViewTransfData", viewTransformation(), 1, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TagStreamWriter w;
        w.name("Bloc").name(c.typeName);
        const int32_t start = w.size();
        w.bytes(c.body);
        BlockFixture f(w);
        CC5TpsObject block;
        ASSERT_NO_THROW(block.read());
        EXPECT_EQ(tagStream().tell() - start, c.consumed);
        ASSERT_EQ(block.getIntCount(), c.integers);
        for (int i = 0; i < block.getIntCount(); ++i)
            ASSERT_EQ(block.getInt(i), 255) << i;
    }
}

// Every data type's body, written by the fixture writer from the table of
// types, is read to its last value: the sentinel after it is next.
TEST(TpsObject, EveryTypeReadsItsWholeBody)
{
    ASSERT_EQ(cv5test::tpsTypeNames().size(), 70u);
    for (const std::string& typeName : cv5test::tpsTypeNames()) {
        SCOPED_TRACE(typeName);
        cv5test::TpsRecord record("Bloc", typeName, {7, 8}, {1.5, -2.5});
        record.refs = {"first"};
        TagStreamWriter w;
        cv5test::writeTpsRecord(w, record);
        w.byte(kSentinel);
        BlockFixture f(w);
        CC5TpsObject block;
        block.read();
        EXPECT_NE(block.getTypeCode(), 0);
        const int code = block.getTypeCode();
        EXPECT_EQ(code > 1000 ? 2 : code > 0 ? 1 : 0, cv5test::tpsLinkListCount(typeName));
        EXPECT_EQ(tagStream().peekByte(), kSentinel);
        if (block.getIntCount() > 0) {
            EXPECT_EQ(block.getInt(0), 7);
        }
        if (block.getDoubleCount() > 0) {
            EXPECT_EQ(block.getDouble(0), 1.5);
        }
    }
}

}  // namespace
