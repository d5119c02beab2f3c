/*
 * Checks how a dimension annotation gathers its fields from records spread over three drawing
 * objects, and how a coordinate dimension reads its subtexts. The dimension's feature names the
 * early object by an integer attribute, and that object's DimInst record links to the lines object
 * and the value object. DimensionRecords supplies a complete set of records; a test alters one of
 * them, loads the document and queries the getters. Stored numbers reveal their own index, so an
 * expected value shows which slot a field comes from.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/annotations/c5_annotation_coord_dim.h"
#include "reader/annotations/c5_annotation_dimension.h"
#include "reader/annotations/c5_annotation_factory.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature_container.h"
#include "tests/reader/annotations/annotation_fixture.h"
#include "tests/support/product_document_writer.h"

using namespace cv5test;

namespace {

using Annotation = std::unique_ptr<CC5AnnotationBase>;
using Text = std::optional<std::string>;

constexpr int32_t kDimensionId = 40;
constexpr int32_t kDimensionFeatureId = 900;
// Reached through the DimensionEarly attribute of the annotation feature, whereas the next two ids
// are reached through the links of this object's DimInst record.
constexpr int32_t kEarlyId = 300;
constexpr int32_t kLinesId = 301;
constexpr int32_t kValueId = 302;
constexpr int32_t kColour = 0x11223344;  // stored bytes 44 33 22 11: red 0x11, green 0x22, blue 0x33
const std::array<int32_t, 3> kRgb = {0x11, 0x22, 0x33};

// A record of n integers 100 + k, m doubles k + 0.25 and r references "t0" ..
std::vector<int32_t> ints(int n)
{
    // An expected 104 thus means index 4, unless a test has put a code in that slot.
    std::vector<int32_t> values;
    for (int k = 0; k < n; ++k)
        values.push_back(100 + k);
    return values;
}

// Quarters are exact in binary, as are the products with 100 used below (1.25 gives 125.0), so the
// tests can compare with EXPECT_EQ and need no tolerance.
std::vector<double> doubles(int n)
{
    std::vector<double> values;
    for (int k = 0; k < n; ++k)
        values.push_back(k + 0.25);
    return values;
}

std::vector<std::string> refs(int n)
{
    std::vector<std::string> values;
    for (int k = 0; k < n; ++k)
        values.push_back("t" + std::to_string(k));
    return values;
}

// The type name given here matters: colours are read from records of this type but not from one
// renamed to CATTPSDimensionData.
TpsRecord record(const std::string& name, std::vector<int32_t> integers, std::vector<double> reals = {},
                 std::vector<std::string> references = {})
{
    TpsRecord r(name, "BasicEasy", std::move(integers), std::move(reals));
    r.refs = std::move(references);
    return r;
}

// The records of the three drawing objects by name, each with distinct
// values and with the codes the mappings need.
struct DimensionRecords {
    // Keyed by record name so that a test can change or shorten one record before the document is
    // written.
    std::map<std::string, TpsRecord> byName;
    std::string earlyType = "CATDrwDimensionEarly";

    DimensionRecords()
    {
        std::vector<int32_t> dimStyle = ints(8);
        dimStyle[6] = 2;
        dimStyle[7] = 1;
        add(record("DimStyle", dimStyle));
        // The first integer is the dimension type. The links lead to the other two objects, so the
        // value and line fields depend on this record as well.
        TpsRecord instance = record("DimInst", {4, 101});
        instance.linkIds = {kLinesId, kValueId};
        add(instance);
        add(record("DimMath", {}, doubles(13)));
        std::vector<int32_t> line = ints(18);
        // Index 1 colours the line, and 3 and 4 colour its ends.
        line[1] = line[3] = line[4] = kColour;
        // One code describes both ends: 3 is expected to read back as symbol 1 for the first and 2
        // for the second.
        line[13] = 3;
        add(record("DimLine", line, doubles(8)));
        std::vector<int32_t> extension = ints(8);
        extension[0] = kColour;
        // Announces the funnel, whose own values are in the separate Funnel record.
        extension[5] = 1;
        add(record("ExtensionLine", extension, doubles(8)));
        add(record("Funnel", {1, 101}, doubles(3)));
        std::vector<int32_t> component = ints(5);
        component[0] = kColour;
        // One reference more than the nine texts a value takes, so "t9" has to be dropped.
        add(record("DimValCompMain", component, doubles(5), refs(10)));
        // Index 0 keeps its plain 100 here, which tests the colour reading with a number whose
        // upper three bytes are zero.
        add(record("DimValCompDual", ints(5), doubles(5), refs(1)));
        std::vector<int32_t> style = ints(12);
        // Index 1 is the style flag and index 9 the value style code.
        style[1] = 1;
        style[9] = 2;
        add(record("DimValStyle", style));
        // The third integer is the code that decides the text mode and whether the format has
        // texts.
        add(record("DimValInst", {100, 101, 1}, doubles(3), refs(3)));
        // The fourth integer is the number of tolerance values. It matches what follows: 2 here,
        // and 1 for the dual record with its single double and reference.
        add(record("DimTolMain", {100, 101, 102, 2}, doubles(3), refs(3)));
        add(record("DimTolDual", {100, 101, 102, 1}, doubles(1), refs(1)));
    }
    void add(TpsRecord r) { byName[r.name] = std::move(r); }
    // Returns copies in the order of the names and skips a name that has no record.
    std::vector<TpsRecord> of(const std::vector<std::string>& names) const
    {
        std::vector<TpsRecord> found;
        for (const std::string& name : names)
            if (byName.count(name))
                found.push_back(byName.at(name));
        return found;
    }
};

class AnnotationDimensionTest : public AnnotationTest {
protected:
    // Builds the whole chain from the data object through its feature to the early object and on
    // to lines and value. Passing an empty attribute list omits the early id and cuts the chain at
    // the feature, while the drawing objects are still written.
    std::unique_ptr<CC5AnnotationDimension> loadDimension(const DimensionRecords& records,
                                                          std::vector<SectionAttribute> attributes = {
                                                              intAttribute("DimensionEarly", {kEarlyId})})
    {
        AnnotationDocument document;
        // Angle sector, position and angle belong to the annotation feature itself, so they stay
        // readable when the early object cannot be found.
        attributes.push_back(intAttribute("AngleSector", {7}));
        attributes.push_back(realAttribute("AnnPositionX", {4}));
        attributes.push_back(realAttribute("AnnPositionY", {5}));
        attributes.push_back(realAttribute("AnnAngle", {30}));
        document.add(drawingFeature("Dimension", kDimensionFeatureId, {}, attributes));
        // The three early objects go into the drawing part of the document, while the dimension
        // object below is added to the document directly.
        document.drawing.add(
            annotationObject(AnnotationObject(records.earlyType, kEarlyId, records.of({"DimStyle", "DimInst"}))));
        document.drawing.add(annotationObject(AnnotationObject(
            "CATDrwDimLinesEarly", kLinesId, records.of({"DimMath", "DimLine", "ExtensionLine", "Funnel"}))));
        document.drawing.add(annotationObject(AnnotationObject(
            "CATDrwDimValueEarly", kValueId,
            records.of({"DimValCompMain", "DimValCompDual", "DimValStyle", "DimValInst", "DimTolMain", "DimTolDual"}))));
        document.add(AnnotationObject("CATTPSDimension", kDimensionId, {annotBloc({kDimensionFeatureId})}));
        load(document);
        Annotation annotation =
            CC5AnnotationFactory(getTtrsContainer()->findDataObjectById(kDimensionId)).createAnnotation();
        return std::unique_ptr<CC5AnnotationDimension>(dynamic_cast<CC5AnnotationDimension*>(annotation.release()));
    }
};

TEST_F(AnnotationDimensionTest, EveryFieldFromItsRecord)
{
    auto dimension = loadDimension(DimensionRecords());
    ASSERT_NE(dimension, nullptr);
    int type = -1;
    EXPECT_EQ(dimension->getDimensionType(type), 1);
    EXPECT_EQ(type, 4);
    int code = -5;
    EXPECT_EQ(dimension->getValueStyleCode(code), 1);
    EXPECT_EQ(code, 2);

    CC5DimValue main;
    ASSERT_EQ(dimension->getMainValue(main), 1);
    // The three integers do not follow storage order: indices 4, 2 and 3 of DimValCompMain.
    EXPECT_EQ(main.valueA, 104);
    EXPECT_EQ(main.valueB, 102);
    EXPECT_EQ(main.valueC, 103);
    EXPECT_EQ(main.value, 0.25);
    EXPECT_EQ(main.secondValue, 1.25);
    // Some doubles are delivered times 100: index 1 gives 1.25 * 100 = 125 beside its plain copy,
    // and index 4 gives 4.25 * 100 = 425.
    EXPECT_EQ(main.scaledSecondValue, 125.0);
    EXPECT_EQ(main.scaledValueD, 425.0);
    EXPECT_EQ(main.x, 4);
    EXPECT_EQ(main.y, 5);
    // The last of the 13 DimMath doubles, so it shows that the record is read to its end.
    EXPECT_EQ(main.mathValue, 12.25);
    EXPECT_EQ(main.colour, kRgb);
    ASSERT_TRUE(main.texts.has_value());
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ((*main.texts)[size_t(k)], "t" + std::to_string(k)) << "at most nine texts";
    EXPECT_EQ(main.firstText, "t0");
    EXPECT_EQ(main.styleFlag, 1);
    // The five style fields come from indices 10, 11, 6, 7 and 8 of DimValStyle.
    EXPECT_EQ(main.styleD, 110);
    EXPECT_EQ(main.styleE, 111);
    EXPECT_EQ(main.styleF, 106);
    EXPECT_EQ(main.styleG, 107);
    EXPECT_EQ(main.styleH, 108);
    EXPECT_EQ(main.reserved, 0);

    CC5DimValue dual;
    ASSERT_EQ(dimension->getDualValue(dual), 1);
    // 100 is stored as bytes 64 00 00 00 in hex. Red, green and blue are taken from the fourth,
    // third and second byte, so they are 0 and the 64 is ignored.
    EXPECT_EQ(dual.colour, (std::array<int32_t, 3>{0, 0, 0})) << "stored bytes of 100";
    ASSERT_TRUE(dual.texts.has_value());
    EXPECT_EQ((*dual.texts)[0], "t0");
    // The dual record has one reference; the array is still there, with its other entries empty.
    EXPECT_EQ((*dual.texts)[1], std::nullopt);

    CC5DimValueFormat format;
    ASSERT_EQ(dimension->getValueFormat(format), 1);
    EXPECT_EQ(format.formatA, 105);
    EXPECT_EQ(format.formatB, 104);
    EXPECT_EQ(format.dualMode, 2);
    EXPECT_EQ(format.angle, 30);
    // Doubles 1 and 2 of DimValInst; the format does not show double 0.
    EXPECT_EQ(format.instanceValue1, 1.25);
    EXPECT_EQ(format.instanceValue2, 2.25);
    EXPECT_EQ(format.textMode, 1);
    ASSERT_TRUE(format.texts.has_value());
    // Two texts are taken although the record holds three references.
    EXPECT_EQ(*format.texts, (std::array<Text, 2>{"t0", "t1"}));

    CC5DimLine line;
    ASSERT_EQ(dimension->getDimensionLine(line), 1);
    // DimMath doubles 6 to 9 are the line's points; 10 and 11 follow as separate fields.
    EXPECT_EQ(line.geometry, (CC5DimPoints{6.25, 7.25, 8.25, 9.25}));
    EXPECT_EQ(line.math10, 10.25);
    EXPECT_EQ(line.math11, 11.25);
    EXPECT_EQ(line.angleSector, 7);
    EXPECT_EQ(line.lineColour, kRgb);
    EXPECT_EQ(line.lineA, 110);
    EXPECT_EQ(line.lineB, 111);
    EXPECT_EQ(line.lineC, 112);
    EXPECT_EQ(line.lineD, 109);
    EXPECT_EQ(line.lineValue2, 2.25);
    EXPECT_EQ(line.lineValue6, 6.25);
    EXPECT_EQ(line.firstEndSymbol, 1);
    EXPECT_EQ(line.secondEndSymbol, 2);
    EXPECT_EQ(line.firstEndColour, kRgb);
    EXPECT_EQ(line.secondEndColour, kRgb);
    EXPECT_EQ(line.firstEndSize, 0.25);
    EXPECT_EQ(line.secondEndSize, 1.25);
    EXPECT_EQ(line.firstEndValue, 100);
    EXPECT_EQ(line.secondEndValue, 102);

    CC5DimExtensionLines extension;
    ASSERT_EQ(dimension->getExtensionLines(extension), 1);
    EXPECT_EQ(extension.colour, kRgb);
    EXPECT_EQ(extension.value0, 0.25);
    EXPECT_EQ(extension.value7, 7.25);
    EXPECT_EQ(extension.firstMode, 106);
    EXPECT_EQ(extension.secondMode, 107);
    // The points mix two records: 5.25 and 3.25 are ExtensionLine doubles 5 and 3, then 0.25 and
    // 1.25 are DimMath doubles 0 and 1. The second line takes 6 and 4 from the former and 2 and 3
    // from the latter.
    EXPECT_EQ(extension.firstLine, (CC5DimPoints{5.25, 3.25, 0.25, 1.25}));
    EXPECT_EQ(extension.secondLine, (CC5DimPoints{6.25, 4.25, 2.25, 3.25}));
    EXPECT_EQ(extension.funnel, 1);
    EXPECT_EQ(extension.funnelValue0, 0.25);
    EXPECT_EQ(extension.funnelValue1, 1.25);
    EXPECT_EQ(extension.funnelValue2, 2.25);
    EXPECT_EQ(extension.funnelFlag, 1);
    EXPECT_EQ(extension.funnelMode, 101);

    CC5DimTolerance tolerance;
    ASSERT_EQ(dimension->getMainTolerance(tolerance), 1);
    EXPECT_EQ(tolerance.present, 1);
    EXPECT_EQ(tolerance.count, 2);
    EXPECT_EQ(tolerance.firstValue, 0.25);
    EXPECT_EQ(tolerance.secondValue, 1.25);
    ASSERT_TRUE(tolerance.texts.has_value());
    EXPECT_EQ(*tolerance.texts, (std::array<Text, 2>{"t0", "t1"}));
    // Reuses the filled structure on purpose: the second value 1.25 and the text "t1" of the main
    // tolerance must not survive in a dual one that has a single value.
    ASSERT_EQ(dimension->getDualTolerance(tolerance), 1);
    EXPECT_EQ(tolerance.count, 1);
    EXPECT_EQ(tolerance.firstValue, 0.25);
    EXPECT_EQ(tolerance.secondValue, 0.0);
    EXPECT_EQ(*tolerance.texts, (std::array<Text, 2>{"t0", std::nullopt}));
}

// Each record one value short of what its step reads: the step's fields keep
// their presets, the result stays, and nothing reads past the record.
TEST_F(AnnotationDimensionTest, ShortRecordsKeepThePresets)
{
    // Only the last element is removed, so the values a field would need are often still stored.
    // The expectations show which fields are read together as one step and which stand alone.
    const struct {
        const char* record;
        bool doublesShort;  // else the integers are cut
        std::function<void(CC5AnnotationDimension&)> check;
    } cases[] = {
        {"DimValCompMain", false,
         [](CC5AnnotationDimension& d) {
             CC5DimValue v;
             // -7 differs from the stored values and the usual defaults, so finding it afterwards
             // proves that the field was not written.
             v.valueA = -7;
             EXPECT_EQ(d.getMainValue(v), 1);
             EXPECT_EQ(v.valueA, -7);
             EXPECT_EQ(v.colour, (std::array<int32_t, 3>{0, 0, 0}));
             // Integers and doubles are read as separate steps, so cutting one list leaves the
             // other's fields intact.
             EXPECT_EQ(v.value, 0.25);
         }},
        {"DimValCompMain", true,
         [](CC5AnnotationDimension& d) {
             CC5DimValue v;
             EXPECT_EQ(d.getMainValue(v), 1);
             EXPECT_EQ(v.value, 0.25) << "four doubles set value, second value and its scaled copy";
             EXPECT_EQ(v.secondValue, 1.25);
             EXPECT_EQ(v.scaledSecondValue, 125.0);
             // With the fifth double gone this stays at 100 instead of becoming 425.
             EXPECT_EQ(v.scaledValueD, 100.0);
         }},
        {"DimValStyle", false,
         [](CC5AnnotationDimension& d) {
             CC5DimValue v;
             v.styleD = -7;
             EXPECT_EQ(d.getMainValue(v), 1);
             EXPECT_EQ(v.styleD, -7);
             EXPECT_EQ(v.styleFlag, 0);
             int code = 5;
             EXPECT_EQ(d.getValueStyleCode(code), 1);
             // The code is reset to -1 before the record is read, unlike styleD, which keeps what
             // the caller put there.
             EXPECT_EQ(code, -1);
             CC5DimValueFormat f;
             f.formatA = -7;
             EXPECT_EQ(d.getValueFormat(f), 1);
             EXPECT_EQ(f.formatA, -7);
         }},
        {"DimMath", true,
         [](CC5AnnotationDimension& d) {
             CC5DimValue v;
             EXPECT_EQ(d.getMainValue(v), 1);
             EXPECT_EQ(v.mathValue, 0.0);
             CC5DimLine l;
             EXPECT_EQ(d.getDimensionLine(l), 1);
             // Double 10 is still stored, but the step wants the full 13 and takes nothing from a
             // shorter record.
             EXPECT_EQ(l.math10, 0.0);
             CC5DimExtensionLines e;
             EXPECT_EQ(d.getExtensionLines(e), 1);
             // The half from ExtensionLine is filled and the half from DimMath stays zero.
             EXPECT_EQ(e.firstLine, (CC5DimPoints{5.25, 3.25, 0, 0}));
         }},
        {"DimStyle", false,
         [](CC5AnnotationDimension& d) {
             CC5DimValueFormat f;
             f.dualMode = 9;
             EXPECT_EQ(d.getValueFormat(f), 1);
             // The caller's 9 is replaced, so -1 and not the old content marks an unknown mode.
             EXPECT_EQ(f.dualMode, -1);
         }},
        {"DimValInst", false,
         [](CC5AnnotationDimension& d) {
             CC5DimValueFormat f;
             EXPECT_EQ(d.getValueFormat(f), 1);
             // One missing integer also stops the doubles and texts of this record, since they are
             // read in the same step.
             EXPECT_EQ(f.textMode, -1);
             EXPECT_EQ(f.instanceValue1, 0.0);
             EXPECT_EQ(f.texts, std::nullopt);
         }},
        {"DimLine", false,
         [](CC5AnnotationDimension& d) {
             CC5DimLine l;
             l.lineB = -7;
             EXPECT_EQ(d.getDimensionLine(l), 1);
             EXPECT_EQ(l.lineB, -7);
             // Code 13 is still within the 17 remaining integers, yet the ends stay unknown
             // because the integers are taken together.
             EXPECT_EQ(l.firstEndSymbol, -1);
             EXPECT_EQ(l.lineA, 0);
             EXPECT_EQ(l.math10, 10.25);
         }},
        {"DimLine", true,
         [](CC5AnnotationDimension& d) {
             CC5DimLine l;
             EXPECT_EQ(d.getDimensionLine(l), 1);
             EXPECT_EQ(l.firstEndSize, 0.0);
             EXPECT_EQ(l.lineB, 111);
         }},
        {"ExtensionLine", false,
         [](CC5AnnotationDimension& d) {
             CC5DimExtensionLines e;
             e.firstMode = -7;
             EXPECT_EQ(d.getExtensionLines(e), 1);
             EXPECT_EQ(e.firstMode, -7);
             // The flag at index 5 is still stored as 1, but the short integer list is refused as
             // a whole, and the funnel with it.
             EXPECT_EQ(e.funnel, 0);
             EXPECT_EQ(e.value7, 7.25);
         }},
        {"ExtensionLine", true,
         [](CC5AnnotationDimension& d) {
             CC5DimExtensionLines e;
             EXPECT_EQ(d.getExtensionLines(e), 1);
             EXPECT_EQ(e.value7, 0.0);
             EXPECT_EQ(e.firstLine, (CC5DimPoints{0, 0, 0.25, 1.25}));
         }},
        {"Funnel", true,
         [](CC5AnnotationDimension& d) {
             CC5DimExtensionLines e;
             EXPECT_EQ(d.getExtensionLines(e), 1);
             // The funnel's presence comes from ExtensionLine, so it stays 1 when the Funnel
             // record itself is short.
             EXPECT_EQ(e.funnel, 1);
             EXPECT_EQ(e.funnelValue2, 0.0);
             EXPECT_EQ(e.funnelFlag, 1);
         }},
        {"Funnel", false,
         [](CC5AnnotationDimension& d) {
             CC5DimExtensionLines e;
             e.funnelMode = -7;
             EXPECT_EQ(d.getExtensionLines(e), 1);
             EXPECT_EQ(e.funnelMode, -7);
             // The stored flag is 1, but it is read together with the missing mode, so neither is
             // set.
             EXPECT_EQ(e.funnelFlag, 0);
             EXPECT_EQ(e.funnelValue2, 2.25);
         }},
        {"DimTolMain", false,
         [](CC5AnnotationDimension& d) {
             CC5DimTolerance t;
             EXPECT_EQ(d.getMainTolerance(t), 1);
             // The count was the integer cut off, and without it the tolerance is reported as
             // absent, though the call succeeds.
             EXPECT_EQ(t.present, 0);
             EXPECT_EQ(t.texts, std::nullopt);
         }},
        {"DimInst", false,
         [](CC5AnnotationDimension& d) {
             int type = -1;
             EXPECT_EQ(d.getDimensionType(type), 1);
             EXPECT_EQ(type, 2) << "one integer leaves the type unknown";
             CC5DimValue v;
             EXPECT_EQ(d.getMainValue(v), 1) << "the links are still read";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << (c.doublesShort ? " doubles" : " integers"));
        DimensionRecords records;
        // A reference into the records, so the cut below is in place when the document is written.
        TpsRecord& r = records.byName.at(c.record);
        if (c.doublesShort)
            r.doubles.pop_back();
        else
            r.ints.pop_back();
        auto dimension = loadDimension(records);
        ASSERT_NE(dimension, nullptr);
        // Capturing starts after loading, so only output from the getters counts; a read past a
        // record is expected to show up on stdout. The capture must be ended below before the next
        // round starts one.
        testing::internal::CaptureStdout();
        c.check(*dimension);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no read past a record";
    }
}

TEST_F(AnnotationDimensionTest, CodesAndMissingObjects)
{
    const struct {
        int32_t stored;
        // 2 is the answer for a stored code that is not recognised, here 5 and -1; 0 and 4 are
        // passed through.
        int type;
    } types[] = {{4, 4}, {5, 2}, {0, 0}, {-1, 2}};
    for (const auto& c : types) {
        DimensionRecords records;
        records.byName.at("DimInst").ints[0] = c.stored;
        int type = -5;
        loadDimension(records)->getDimensionType(type);
        EXPECT_EQ(type, c.type) << c.stored;
    }
    // Codes 0 to 2 give both ends the same symbol, 3 and 4 give them different ones in opposite
    // order, and the unknown 7 gives -1 twice.
    const struct {
        int32_t stored;
        int first;
        int second;
    } ends[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 1, 2}, {4, 2, 1}, {7, -1, -1}};
    for (const auto& c : ends) {
        DimensionRecords records;
        records.byName.at("DimLine").ints[13] = c.stored;
        CC5DimLine line;
        loadDimension(records)->getDimensionLine(line);
        EXPECT_EQ(line.firstEndSymbol, c.first) << c.stored;
        EXPECT_EQ(line.secondEndSymbol, c.second) << c.stored;
    }
    // Codes 1 and 2 fall together as mode 1, the one mode here that brings texts. An unknown code
    // gives -1 and no texts.
    const struct {
        int32_t stored;
        int textMode;
        bool texts;
    } modes[] = {{0, 0, false}, {1, 1, true}, {2, 1, true}, {3, -1, false}};
    for (const auto& c : modes) {
        DimensionRecords records;
        records.byName.at("DimValInst").ints[2] = c.stored;
        CC5DimValueFormat format;
        loadDimension(records)->getValueFormat(format);
        EXPECT_EQ(format.textMode, c.textMode) << c.stored;
        EXPECT_EQ(format.texts.has_value(), c.texts) << c.stored;
    }
    {
        DimensionRecords records;
        // A complete record with a count of zero is treated as no tolerance, and the call still
        // returns 1.
        records.byName.at("DimTolMain").ints[3] = 0;
        CC5DimTolerance tolerance;
        EXPECT_EQ(loadDimension(records)->getMainTolerance(tolerance), 1);
        EXPECT_EQ(tolerance.present, 0);
    }
    {
        // Only records with stored integers give colours.
        DimensionRecords records;
        // Renaming the type leaves the other integers readable: valueA is still 104 while the
        // colour falls back to zero.
        records.byName.at("DimValCompMain").typeName = "CATTPSDimensionData";
        CC5DimValue value;
        EXPECT_EQ(loadDimension(records)->getMainValue(value), 1);
        EXPECT_EQ(value.valueA, 104);
        EXPECT_EQ(value.colour, (std::array<int32_t, 3>{0, 0, 0}));
    }
    // Without the early dimension (another type, or no id) nothing is read.
    for (bool otherType : {true, false}) {
        SCOPED_TRACE(otherType ? "another type" : "no id");
        DimensionRecords records;
        // The type name has to match in full; a longer name that begins the same is not accepted.
        if (otherType)
            records.earlyType = "CATDrwDimensionEarlyX";
        auto dimension = otherType ? loadDimension(records) : loadDimension(records, {});
        CC5DimValue value;
        CC5DimValueFormat format;
        CC5DimLine line;
        CC5DimExtensionLines extension;
        CC5DimTolerance tolerance;
        int code = 5;
        int type = -5;
        // 0 sets this case apart from a short record, where the same getters return 1.
        EXPECT_EQ(dimension->getMainValue(value), 0);
        EXPECT_EQ(value.x, 4) << "the placement is read first";
        EXPECT_EQ(dimension->getValueFormat(format), 0);
        EXPECT_EQ(format.angle, 30);
        EXPECT_EQ(dimension->getDimensionLine(line), 0);
        EXPECT_EQ(line.angleSector, 7);
        EXPECT_EQ(dimension->getExtensionLines(extension), 0);
        EXPECT_EQ(dimension->getMainTolerance(tolerance), 0);
        EXPECT_EQ(dimension->getValueStyleCode(code), 0);
        EXPECT_EQ(code, -1);
        // The type getter is the exception: it returns 1 and reports the unknown type 2.
        EXPECT_EQ(dimension->getDimensionType(type), 1);
        EXPECT_EQ(type, 2);
    }
}

TEST_F(AnnotationDimensionTest, CoordinateDimensionSubtexts)
{
    constexpr int32_t kSubtextId = 910;
    constexpr int32_t kLabelId = 920;
    AnnotationDocument document;
    SectionFeature first = drawingFeature("Text", kLabelId);
    first.stringValue = "X 10";
    SectionFeature third = drawingFeature("Text", kLabelId + 2);
    third.stringValue = "Z 30";
    document.add(first).add(third);
    document.add(drawingFeature("SubText", kSubtextId, {}, {linkAttribute("TextString", {kLabelId})}));
    // The middle subtext has no label, to show that a gap keeps its place.
    document.add(drawingFeature("SubText", kSubtextId + 1));
    document.add(drawingFeature("SubText", kSubtextId + 2, {}, {linkAttribute("TextString", {kLabelId + 2})}));
    document.add(drawingFeature("CoordDim", kDimensionFeatureId, {},
                                {linkAttribute("SubtextList", {kSubtextId, kSubtextId + 1, kSubtextId + 2})}));
    document.add(AnnotationObject("CATTPSCoordDim", kDimensionId, {annotBloc({kDimensionFeatureId})}));
    // Refers to a feature id that is not in the document.
    document.add(AnnotationObject("CATTPSCoordDim", kDimensionId + 1, {annotBloc({999})}));
    load(document);
    CC5AnnotationCoordDim coord(getTtrsContainer()->findDataObjectById(kDimensionId));
    std::array<Text, 3> texts = {"stale", "stale", "stale"};
    EXPECT_EQ(coord.getSubtexts(texts), 1);
    // "Z 30" stays in the third slot and does not move up into the empty second one.
    EXPECT_EQ(texts, (std::array<Text, 3>{"X 10", std::nullopt, "Z 30"}));
    CC5AnnotationCoordDim orphan(getTtrsContainer()->findDataObjectById(kDimensionId + 1));
    // The array still holds the texts of the first call, so the empty first entry below shows that
    // failure clears it.
    EXPECT_EQ(orphan.getSubtexts(texts), 4);
    EXPECT_EQ(texts[0], std::nullopt);
}

}  // namespace
