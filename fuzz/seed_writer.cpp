// Writes the seed sets of the fuzzers from the test fixture writers:
//   seed_writer FOLDER  ->  FOLDER/fuzz_container_file/*.CATPart,
//                           FOLDER/fuzz_cgm_stream/*, FOLDER/fuzz_feature_section/*,
//                           FOLDER/fuzz_rtf/*, FOLDER/fuzz_layer_settings/*,
//                           FOLDER/fuzz_link_table/*, FOLDER/fuzz_mfbrp_section/*,
//                           FOLDER/fuzz_cgr_document/*, FOLDER/fuzz_annotations/*,
//                           FOLDER/fuzz_document/* (whole documents) and, when
//                           the corpus is there, FOLDER/fuzz_document_corpus/*
//                           (links to its small parts and a product)
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/annotation_writer.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgr_main_data_writer.h"
#include "tests/support/cgr_record_writer.h"
#include "tests/support/cgm_law_tree_writer.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/container_file_writer.h"
#include "tests/support/feature_section_writer.h"
#include "tests/support/link_stream_writer.h"
#include "tests/support/mfbrp_section_writer.h"
#include "tests/support/product_document_writer.h"
#include "tests/support/rtf_text_writer.h"
#include "tests/support/section_feature_fixtures.h"
#include "tests/support/std_cont_writer.h"

using namespace cv5test;

namespace {

// Builds the file that four of the container seeds start from. The four containers go through each
// placement the code names (default, Inline, Both, Nowhere), and one flag sets the byte order of
// the document. The writer is returned by value, so a caller can still damage its own copy, as the
// truncated seed does.
ContainerFileWriter soundDocument(bool bigEndian)
{
    ContainerDocumentWriter document;
    document.bigEndian = bigEndian;
    document.addContainer("CATPrtCont", 0xe65, patternBytes(300, 1));
    document.addContainer("CGMGeom", 0xe67, patternBytes(64, 2), ContainerPlacement::Inline);
    document.addContainer("CATStdCont", 0xe70, patternBytes(40, 3), ContainerPlacement::Both);
    document.addContainer("AppliCont", 0xe5d, {}, ContainerPlacement::Nowhere);
    ContainerFileWriter file;
    // The document's streams are added between two unrelated ones, so a reader has to find them by
    // name and not by position. The last name is given in UTF-16 because it begins with the
    // control character U+0005.
    file.addStream("CATIA1", patternBytes(20));
    document.addTo(file);
    file.addStream(std::u16string(u"\u0005CATPreview"), patternBytes(12));
    return file;
}

// Pairs a file name with a writer, not with finished bytes: the writeSeeds overload for
// ContainerFileWriter does the writing later. emplace_back copies the writer, so each override
// must be set before its seed is added; a later change would not reach the file.
std::vector<std::pair<std::string, ContainerFileWriter>> containerFileSeeds()
{
    std::vector<std::pair<std::string, ContainerFileWriter>> seeds;
    seeds.emplace_back("little_endian", soundDocument(false));
    seeds.emplace_back("big_endian", soundDocument(true));

    ContainerFileWriter extents;
    // The reference points into the writer, so the stream is altered in place. It is not used
    // after the next addStream, and it should stay that way, since adding a stream may move the
    // stored ones.
    auto& split = extents.addStream("Cont_0_6d0_59772cd5_e67", patternBytes(100));
    // The pieces must add up to the stream: 30 + 30 + 40 = 100 bytes. With reversed set as well, a
    // reader has to follow the order of the extents rather than assume that they lie one after
    // another.
    split.extentLengths = {30, 30, 40};
    split.reversed = true;
    auto& cut = extents.addStream(std::u16string(u"Pi\u00E8ce\u4E2D"), patternBytes(16));
    cut.extentLengths = {8, 8};
    // The two extents hold 8 + 8 = 16 bytes, but the size given is 10, so the stream ends 2 bytes
    // into its second extent.
    cut.sizeOverride = 10;
    seeds.emplace_back("extents", extents);

    ContainerFileWriter scene;
    scene.addStream("SceneGraph", patternBytes(16));
    seeds.emplace_back("scene_graph", scene);

    // A writer without a single stream, for the case where there is nothing to look up.
    seeds.emplace_back("empty_directory", ContainerFileWriter());

    ContainerFileWriter truncated = soundDocument(false);
    // The full length is measured by a first build while no truncation is set, and the limit is
    // then put 40 bytes below it. The pair holds the writer, so the shorter file comes out when
    // the seed is written.
    truncated.truncateTo = truncated.build().size() - 40;
    seeds.emplace_back("truncated", truncated);

    ContainerDocumentWriter loop;
    loop.addContainer("CATPrtCont", 0xe65, patternBytes(16));
    // The entry claims a length of 0. A reader that steps from entry to entry by this length would
    // stay on the same one for good unless it refuses zero.
    loop.addEntry({}).lengthOverride = 0;
    ContainerFileWriter loopFile;
    loop.addTo(loopFile);
    seeds.emplace_back("indexe_length_zero", loopFile);
    return seeds;
}

constexpr double kPi = 3.14159265358979323846;

// Payload for records that are a plain row of numbers: an empty reference list comes first, then
// the values. Starting from the writer's own payload() ties the result to that writer's settings.
CgmPayloadWriter doubles(const CgmStreamWriter& writer, const std::vector<double>& values)
{
    return writer.payload().refs({}).float64s(values);
}

// The topology of one face: a solid, a skin over the face, its loop of three
// edge uses with their curves and surface, a wire body, a point body and the
// group over them.
void addTopology(CgmStreamWriter& writer)
{
    LoopFixture loop;
    // The senses and the thirds run in parallel, one of each per edge use. The number of targets
    // written below is taken from the length of this list, so adding a use here also adds what it
    // refers to.
    loop.useSenses = {1, -1, 1};
    loop.useThirds = {0, 1, 0};
    loop.withBox = true;
    addLoopRecord(writer, 5, loop);
    addLoopTargets(writer, loop.useSenses.size());
    // From here the second argument is a record's tag and refs names other tags, written from the
    // bottom up: 4 names 5, 3 names 4, 2 names 3, and finally 1 names 2, 6 and 7. Tag 1, the
    // group, is also the owner that cgmStream gives its axis system and the group that
    // writeRecordsPart shows, so renumbering it means changing those too.
    writer.addRecord(512, 4, writer.payload().refs({5}).int16(1));
    writer.addRecord(520, 3, writer.payload().refs({4}).compact(1).int16(0).int16(1));
    writer.addRecord(525, 2, writer.payload().refs({3}).int32(77).int16(3));
    writer.addRecord(502, 6, writer.payload().refs({1001}).compact(1).int16(4).int16(5));
    writer.addRecord(524, 7, writer.payload().refs({}).int16(0));
    writer.addRecord(500, 1, writer.payload().refs({2, 6, 7}).int32(0).byte(0));
}

// Lines, arcs, polynomial, B-spline and law curves and their edge forms.
void addCurves(CgmStreamWriter& writer)
{
    // Curves take the tags 10 to 16, clear of 1 to 7 in addTopology and 20 to 30 in addSurfaces,
    // so that the three sets can share one stream. A new record needs a tag outside these ranges.
    writer.addRecord(100, 10, doubles(writer, {1, 2, 3, 1, 0, 0, 2, -1, 4}));
    writer.addRecord(101, 11, doubles(writer, {0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 4 * kPi, 1}));

    PolynomialCurveFixture polynomial;
    // Each row is one coordinate and each column one breakpoint: three rows of three values for
    // the parameters 0, 2 and 3. The end is set to 3, the last breakpoint.
    polynomial.breakpoints = {0, 2, 3};
    polynomial.values = {{0, 1, 4}, {1, 0, 2}, {0, 0, 1}};
    polynomial.firstDerivatives = {{0.5, 0.5, 1}, {-1, 1, 0}, {0, 0.5, 2}};
    polynomial.end = 3;
    writer.addRecord(120, 12, polynomialCurvePayload(polynomial, writer.bigEndian));
    // The edge form lies on a surface and has two coordinates, so the last row of the values and
    // of the first derivatives is dropped. Degree 5 also needs second derivatives, given here as
    // two rows with one number for each of the three breakpoints.
    PolynomialCurveFixture polynomialEdge = polynomial;
    polynomialEdge.degree = 5;
    polynomialEdge.values.pop_back();
    polynomialEdge.firstDerivatives.pop_back();
    polynomialEdge.secondDerivatives = {{0, 1, 0}, {1, 0, -1}};
    writer.addRecord(160, 13, polynomialCurveEdgePayload(polynomialEdge, writer.bigEndian));

    BSplineCurveFixture bspline;
    // Degree 3 with the knots 0, 1, 2 repeated 4, 1 and 4 times gives 9 knots, and 9 - 3 - 1 = 5
    // poles. The list below therefore holds 5 x 3 = 15 numbers; the two must be changed together.
    bspline.knots = {3, {0, 1, 2}, {4, 1, 4}, 10};
    bspline.poles = {0, 0, 0, 1, 2, 0, 2, -1, 1, 3, 0, 0, 4, 1, 2};
    writer.addRecord(130, 14, bsplineCurvePayload(bspline, writer.bigEndian));
    BSplineCurveFixture quarterCircle;
    // A quarter of the unit circle as a rational curve of degree 2: 3 + 3 knots give 6 - 2 - 1 = 3
    // poles, the pairs (1, 0), (1, 1) and (0, 1). The middle weight is the cosine of 45 degrees,
    // sqrt(0.5), which makes the curve an exact arc.
    quarterCircle.knots = {2, {0, 1}, {3, 3}};
    quarterCircle.poles = {1, 0, 1, 1, 0, 1};
    quarterCircle.weights = {1, std::sqrt(0.5), 1};
    writer.addRecord(170, 15, bsplineCurveEdgePayload(quarterCircle, writer.bigEndian));

    CgmPayloadWriter law = writer.payload();
    // The reference is to tag 20, a surface that addSurfaces writes. Curves are added first, so
    // this points forward in the stream, and the two functions have to be called together for it
    // to resolve, as cgmStream does.
    law.refs({20});
    // Both laws have laws below them, so a reader must recurse: a quotient over a polynomial and a
    // cosine, and a combination with two coefficients, 1 and 0.5, for its two laws. The body is
    // appended after the references in the same payload, and the record is added once both are in.
    writeEquationalCurveEdge(law, 0, 1, quotientLaw(polynomialLaw({1, 2, 3}), cosineLaw(1, 0, 2, 3)),
                             linearCombinationLaw({1, 0.5}, 0, {arctanLaw(1, 1, 1, 0, 0), bareLaw(6)}));
    writer.addRecord(155, 16, law);
}

// The analytic surfaces, a B-spline support with the offsets and the fillet
// on it, and the swept ruled and fillet surfaces.
void addSurfaces(CgmStreamWriter& writer)
{
    // Tag 20 is also what the law curve edge of addCurves refers to, so it must stay the tag of a
    // surface.
    writer.addRecord(200, 20, doubles(writer, {1, 2, 3, 1, 0, 0, 0, 1, 0, 1, 1, -1, 1, -1, 1}));
    writer.addRecord(201, 21, doubles(writer, {0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 2 * kPi, -1, 1, 2, 3}));
    writer.addRecord(202, 22, doubles(writer, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, kPi / 3, 4, 0, kPi, 1.5, 4.5,
                                               3, 2, 0.5, 0, 0}));
    writer.addRecord(203, 23, doubles(writer, {1, 1, 1, 2.5, 0, 0, 0, 0, 2.5, 0, -2.5, 0, 2.5, 0, kPi, -1, 1, 2.5}));
    writer.addRecord(204, 24, doubles(writer, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 1, 0, 2 * kPi, 0, 0, 3, 1, 0,
                                               0, 5, 1, 0.5}));

    BSplineSurfaceFixture patch;
    // Degree 1 with two knots of multiplicity 2 gives 4 - 1 - 1 = 2 poles in each direction, so
    // the patch has 2 x 2 = 4 poles, which are 12 numbers, and 4 weights. The one weight of 2
    // keeps the patch from being equal to its unweighted form.
    patch.u = {1, {0, 1}, {2, 2}, 3};
    patch.v = {1, {0, 2}, {2, 2}, 5};
    patch.poles = {0, 0, 0, 0, 2, 0, 1, 0, 0, 1, 2, 2};
    patch.weights = {1, 2, 1, 1};
    patch.tailKind = 7;
    writer.addRecord(231, 25, bsplineSurfacePayload(patch, writer.bigEndian));
    CgmPayloadWriter offset = writer.payload();
    // This record and the next two, tags 26 to 28, refer to tag 25, the patch above. They cover
    // the case where a surface can be evaluated only through another record.
    writer.addRecord(214, 26, writeOffsetSurface(offset.refs({25}), 0.5, {1, 2, 3, 4}));
    CgmPayloadWriter proceduralOffset = writer.payload();
    writer.addRecord(215, 27, writeProceduralOffsetSurface(proceduralOffset.refs({25}), 0.5, 0, 0.2, 1, 1.8));
    CgmPayloadWriter fillet = writer.payload();
    writer.addRecord(241, 28, writeFilletSurface(fillet.refs({25}), 1));

    // Straight sections: a ruled surface between two lines and a fillet of
    // radius 2 whose ends run along z.
    const auto straight = [](int coordinates) -> SweptSection {
        // Fills a section and its first two derivatives at u. Every third coordinate is u itself,
        // with derivative 1, and the others stay at c * 0.5: with six coordinates the two points
        // are (0, 0.5, u) and (1.5, 2, u), two lines along z. The count is captured by value
        // because the returned function outlives this call.
        return [coordinates](double u, double* value, double* first, double* second) {
            for (int c = 0; c < coordinates; ++c) {
                value[c] = c % 3 == 2 ? u : c * 0.5;
                first[c] = c % 3 == 2 ? 1 : 0;
                second[c] = 0;
            }
        };
    };
    RuledSurfaceFixture ruled;
    // The 6 appears twice and must agree: the sampler is told the number of coordinates, and the
    // function writes just as many into the arrays it is given. The sections are taken at the
    // uneven parameters 0, 1 and 4.
    ruled.sections = sampleSweptSections({0, 1, 4}, 6, straight(6));
    CgmPayloadWriter ruledPayload = writer.payload();
    writer.addRecord(243, 29, writeRuledSurface(ruledPayload.refs({}), ruled));
    FilletCRSurfaceFixture filletCR;
    // Ten coordinates are three points and one more number. The first nine give points at (0,
    // 0.5), (1.5, 2) and (3, 3.5) that move along z, and the tenth, c = 9, is constant at 4.5.
    filletCR.sections = sampleSweptSections({0, 2, 5}, 10, straight(10));
    filletCR.radius = 2;
    filletCR.vEnd = 2;
    filletCR.withPoints = true;
    CgmPayloadWriter filletCRPayload = writer.payload();
    writer.addRecord(216, 30, writeFilletCRSurface(filletCRPayload.refs({}), filletCR));
}

// Joins the record sets asked for into one stream and returns the writer unbuilt, so that callers
// can still change the release, the layout or the length.
CgmStreamWriter cgmStream(bool bigEndian, bool topology, bool geometry)
{
    CgmStreamWriter writer;
    // Must come before any record: the payloads are encoded with this flag while they are added,
    // so setting it later would leave them in the other order.
    writer.bigEndian = bigEndian;
    if (topology)
        addTopology(writer);
    if (geometry) {
        addCurves(writer);
        addSurfaces(writer);
    }
    CgmAxisSystemFixture axes;
    // Added to each stream, whatever the two flags say. The owner, tag 1, is the group that
    // addTopology writes; in a stream with geometry alone, neither addCurves nor addSurfaces
    // writes a record of that tag.
    axes.tag = 1;
    axes.ownerTags = {1};
    axes.origin = {1, 2, 3};
    writer.addAxisSystem(axes);
    return writer;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> cgmStreamSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    // Three streams for each byte order, so a failure can be narrowed down to the topology, the
    // geometry, or the two combined.
    for (bool bigEndian : {false, true}) {
        const std::string order = bigEndian ? "_big_endian" : "_little_endian";
        seeds.emplace_back("topology" + order, cgmStream(bigEndian, true, false).build());
        seeds.emplace_back("geometry" + order, cgmStream(bigEndian, false, true).build());
        seeds.emplace_back("face_and_geometry" + order, cgmStream(bigEndian, true, true).build());
    }
    CgmStreamWriter older = cgmStream(false, true, true);
    // The records are the same as in face_and_geometry_little_endian; the release tag and the
    // layout flag are what set this seed apart.
    older.releaseTag = "V5R10";
    older.newerLayout = false;
    seeds.emplace_back("older_layout", older.build());
    CgmStreamWriter truncated = cgmStream(false, true, true);
    // Half of the length measured by a build without a limit, so the data stops far from its
    // proper end.
    truncated.truncateTo = truncated.build().size() / 2;
    seeds.emplace_back("truncated", truncated.build());
    return seeds;
}

// A part with its body, a second body added to it, a geometrical set, a
// literal, and location objects over typed features.
FeatureSectionWriter partSection(uint8_t versionByte, bool bigEndian)
{
    // The ids tie the section together: the part lists 10, 30 and 40, PartBody (10) lists the
    // operation 11, and that one brings in Body.2 (20). Body.2 is not in the part's own list and
    // is reached through the operation. Changing an id means changing it wherever it is named.
    FeatureSectionWriter writer(versionByte, bigEndian);
    writer.addFeature(partFeature({10, 30, 40}, 10));
    SectionFeature main = bodyFeature("PartBody", 10, {11});
    main.parents = {2};
    // "IsRoot" is a name without any bytes and "VPGlobal" one with seven, so both an empty and a
    // filled value are read. The feature section fuzzer asks each feature for "IsRoot", and this
    // is the feature in the section that has it set here.
    main.visu = {{"IsRoot"}, {"VPGlobal", {0x82, 0xEB, 0x00, 0x08, 0x00, 0x00, 0x00}}};
    writer.addFeature(main);
    writer.addFeature(addOperation(11, 20));
    writer.addFeature(bodyFeature("Body.2", 20, {}));
    writer.addFeature(bodyFeature("Geometrical Set.1", 30, {}, kTypeGeometricalSet));
    // A literal, whose value is an integer held by the feature itself. It is the third id in the
    // part's list, next to the body and the geometrical set.
    SectionFeature length{"Length", 40};
    length.integerLiteral = true;
    length.integerValue = 7;
    writer.addFeature(length);
    // Solid (12) and Mirror (13) are in none of the lists above. They carry a catalogue and a type
    // index, which is what looking up a type by its catalogue needs.
    SectionFeature solid{"Solid", 12};
    solid.catalog = kCatalogMechMod;
    solid.typeIndex = kTypeSolid;
    writer.addFeature(solid);
    SectionFeature mirror{"Mirror", 13};
    mirror.catalog = kCatalogPartDesign;
    mirror.typeIndex = kTypeMirror;
    writer.addFeature(mirror);
    writer.addShortFeature("Short", 60);
    writer.add(locationObject(50, true));
    writer.add(locationObject(21, false));
    return writer;
}

FeatureSectionWriter productSection()
{
    FeatureSectionWriter writer;
    SectionFeature product{"Product1", 6};
    product.catalog = kCatalogProductModel;
    product.typeIndex = kTypeProduct;
    // The link runs both ways: the product's list names 7, and feature 7 names 6 as its parent.
    // Walks down the list and up the parents therefore lead back to each other.
    product.attributes = {{"_FtrList", 1, {7}}};
    writer.addFeature(product);
    SectionFeature repository{"Repository", 7};
    repository.catalog = kCatalogProductModel;
    repository.typeIndex = kTypeContextRepository;
    repository.parents = {6};
    writer.addFeature(repository);
    writer.addFeature({"Plain", 8});
    return writer;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> featureSectionSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    seeds.emplace_back("part_little_endian", partSection(150, false).build());
    seeds.emplace_back("part_big_endian", partSection(150, true).build());
    seeds.emplace_back("part_exact_count", partSection(150, false).build(false));
    seeds.emplace_back("product", productSection().build());
    std::vector<uint8_t> cut = partSection(150, false).build();
    // Multiplies before dividing, because 2 / 3 in integers would be 0: a section of 1000 bytes is
    // cut to 666. The start stays as it was, so the damage is met well into the section.
    cut.resize(cut.size() * 2 / 3);
    seeds.emplace_back("part_cut_short", cut);
    return seeds;
}

std::vector<uint8_t> bytesOf(const std::string& text)
{
    // Copies by the length of the string and not up to a terminator, so a zero byte inside a text
    // would be kept.
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Annotation texts with fonts, colours, formats, symbols, escapes, skipped
// destinations and binary data.
std::vector<std::pair<std::string, std::vector<uint8_t>>> rtfSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    seeds.emplace_back("plain", bytesOf(RtfTextWriter().text("Hole 10 {A}").build()));
    // The fonts and the colour are declared before the controls that select among them, as RTF
    // needs its tables ahead of the text that uses them.
    seeds.emplace_back("formatted", bytesOf(RtfTextWriter()
                                                .font("Arial")
                                                .font("Symbol")
                                                .colour(255, 0, 0)
                                                .control("f2")
                                                .control("cf1")
                                                .control("b")
                                                .control("fs35")
                                                .control("expnd-20")
                                                .control("qc")
                                                .text("A;B")
                                                .control("par")
                                                .build()));
    // Four whole UTF-8 sequences of three bytes, then a broken one: 0xE2 opens a sequence of
    // three, but 0x41 cannot continue it. The last two bytes go through hexByte rather than raw.
    seeds.emplace_back("symbols", bytesOf(RtfTextWriter()
                                              .raw("\xE2\x8C\x80\xE2\x89\xA4\xEF\x81\x95\xE2\x89\xA0")
                                              .hexByte(0xE2)
                                              .hexByte(0x41)
                                              .build()));
    seeds.emplace_back("destinations", bytesOf(RtfTextWriter()
                                                   .raw("{\\info{\\title T}}{\\*\\unknown x}{\\pict 01}")
                                                   .raw("\\bin3 {\\}\\u8804?")
                                                   .build()));
    // Three braces open and four close, so the last one has no group to end. The hex escape is
    // broken as well: g is not a hex digit.
    seeds.emplace_back("unbalanced", bytesOf("{{{\\b\\'4g}}}}"));
    return seeds;
}

// Settings as CATIA writes them, with dictionaries, other items, and cut short.
std::vector<std::pair<std::string, std::vector<uint8_t>>> layerSettingsSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    const std::vector<uint8_t> standard =
        standardSettings({"All", {{"All", "*"}, {"Current", "$"}}, {"Basic geometry", "Extra"}}).data();
    seeds.emplace_back("standard", standard);
    seeds.emplace_back("cut_short", std::vector<uint8_t>(standard.begin(), standard.begin() + standard.size() / 2));
    // The calls are chained in the order of the stream: the type "Mine" has to be declared before
    // the list object and the item that use it. The item also has two members without a value,
    // Number and Box, whose names are not among those the dictionary gives for the type.
    StdContWriter dictionaries;
    dictionaries.header(1, {"CATStdLayersAndFilters"})
        .enumDictionary({{"Colors", 7, {"Red", "Green"}}})
        .typeDictionary({{"Mine", 1, {"Name", "Value"}}})
        .valuesMark(2)
        .listObject("CATStdLayersAndFilters.LayersFilters", "Mine")
        .itemList({{"Mine", {{"Name", 18, "M"}, {"Number", 131, std::nullopt}, {"Box", 71, std::nullopt}}}})
        .endMark();
    seeds.emplace_back("dictionaries_and_other_items", dictionaries.data());
    return seeds;
}

// Shorthand for a record of which the path, and perhaps the storage kind, matters. The other
// fields keep the fixture's defaults and can be set on the returned copy.
LinkRecordFixture linkRecord(const std::string& path, const std::string& kind = "DocId")
{
    LinkRecordFixture record;
    record.storedPath = path;
    record.storageKind = kind;
    return record;
}

// Link streams in their stored form, with the ';' 0x01 pairs.
std::vector<std::pair<std::string, std::vector<uint8_t>>> linkTableSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    for (bool bigEndian : {false, true}) {
        LinkStreamWriter writer("C:\\proj\\cad\\asm.CATProduct");
        writer.bigEndian = bigEndian;
        LinkRecordFixture feature = linkRecord("Literals.feat");
        feature.selector = 1;
        feature.documentName = "GenericLocate";
        writer.addRecord(feature);
        // The document itself is C:\proj\cad\asm.CATProduct, so the paths cover different
        // positions relative to it: this one lies in a folder below it, the next in the folder
        // above it, and the first is a bare file name.
        writer.addRecord(linkRecord("C:\\proj\\cad\\sub\\p.CATPart"));
        writer.addRecord(linkRecord("C:\\proj\\q.CATProduct"));
        writer.addId(1).addId(2).addId(3);
        seeds.emplace_back(bigEndian ? "big_endian" : "little_endian", writer.buildStored());
    }
    LinkStreamWriter kinds;
    LinkRecordFixture teampdm = linkRecord("a.CATPart%3");
    teampdm.storageName = "TEAMPDM";
    kinds.addRecord(teampdm);
    kinds.addRecord(linkRecord("C:\\Data\\B.CATPart", "CATWin"));
    kinds.addRecord(linkRecord("C:\\x\\c.CATPart", "ENOVIA"));
    LinkRecordFixture unnamed = linkRecord("C:\\x\\d.CATPart");
    unnamed.docIdNames = false;
    kinds.addRecord(unnamed);
    // Four records, but the ids are 1, 2, 2 and 4. The second 2 carries a '#', and 3 is left out,
    // so lookups meet both a repeated id and a gap.
    kinds.addId(1).addId(2).addId(2, '#').addId(4);
    seeds.emplace_back("storage_kinds", kinds.buildStored());
    LinkStreamWriter broken;
    // addRecord returns the stored record, so the wrong lengths can be set on it afterwards. The
    // first is negative, which would send a reader backwards, and the second is 0x229F = 8863 for
    // a path of 9 characters, far past the end of the data. The id 1500 below likewise goes far
    // beyond the two records.
    broken.addRecord(linkRecord("a.CATPart")).blockLengthOverride = -40;
    broken.addRecord(linkRecord("b.CATPart")).pathLengthOverride = 0x229F;
    broken.addId(1).addId(1500);
    seeds.emplace_back("broken", broken.buildStored());
    return seeds;
}

// Items and naming records in both layouts and byte orders, with records
// that derive from one another (a diamond and a cycle) and a cut-short one.
MFBrpSectionWriter namingSection(int8_t version, bool bigEndian)
{
    MFBrpSectionWriter writer(version, bigEndian);
    // Item 1 belongs to object 40 and names the records 10 and 11; item 2 belongs to object 41 and
    // names 12. Record 13 is named by no item and can be reached just through other records. The
    // pair of zeros sits between two real cells, so an empty cell is met in the middle of a list.
    writer.addItem({1, 40, 1, {10, 11}, {{2, 500}, {0, 0}, {3, 501}}});
    writer.addItem({2, 41, 0, {12}, {{2, 502}}});
    // The second list of each record gives the links between records: 10 leads to 11 and 12, and
    // both lead to 13, which makes the diamond. Record 13 leads back to 10 and closes the cycle,
    // so a walk that does not remember where it has been would never end.
    writer.addRecord({10, 1, {11, 12}, 1, {4}, {1, 2}, 1, {7}, {{1, 600}, {2, 601}}});
    writer.addRecord({11, 2, {13}, 0, {}, {}, 0, {}, {{1, 602}}});
    writer.addRecord({12, 2, {13}, 1, {5, 6}, {}, 0, {}, {{1, 603}, {0, 0}}});
    writer.addRecord({13, 1, {10}, 2, {}, {}, 0, {}, {{1, 600}}});
    return writer.trailer(10);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> namingSectionSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    seeds.emplace_back("version10_little_endian", namingSection(10, false).build());
    seeds.emplace_back("version10_big_endian", namingSection(10, true).build());
    seeds.emplace_back("version9_little_endian", namingSection(9, false).build());
    seeds.emplace_back("version9_big_endian", namingSection(9, true).build());
    std::vector<uint8_t> cut = namingSection(10, false).build();
    cut.resize(cut.size() / 2);
    seeds.emplace_back("cut_short", cut);
    return seeds;
}

// A drawing section's size, the drawing section, then the annotation section.
std::vector<uint8_t> annotationSeed(AnnotationDocument& document)
{
    // Both sections are built first because the size of the drawing has to stand ahead of its
    // bytes. The annotation section needs no size: it runs from the end of the drawing to the end
    // of the seed.
    const std::vector<uint8_t> drawing = document.drawing.build();
    const std::vector<uint8_t> annotations = document.annotations.build();
    std::vector<uint8_t> seed;
    // Writes the size in four bytes, lowest first, whatever the machine's own order: 300 is 0x12C
    // and becomes 2C 01 00 00.
    for (int k = 0; k < 4; ++k)
        seed.push_back(static_cast<uint8_t>(drawing.size() >> (8 * k)));
    seed.insert(seed.end(), drawing.begin(), drawing.end());
    seed.insert(seed.end(), annotations.begin(), annotations.end());
    return seed;
}

// The vectors are taken by value and moved into the record, so a braced list at the call is not
// copied again. The references are set afterwards because they are not among the arguments given
// to the constructor here.
TpsRecord annotationRecord(const std::string& name, const std::string& type, std::vector<int32_t> ints,
                           std::vector<double> doubles = {}, std::vector<std::string> refs = {})
{
    TpsRecord record(name, type, std::move(ints), std::move(doubles));
    record.refs = std::move(refs);
    return record;
}

TpsRecord annotBlocOf(int32_t feature)
{
    // Ties a tolerancing object to the drawing feature that holds its content: the feature's id
    // goes into blockIds, while the object's own id is given separately.
    TpsRecord record("AnnotBloc", "CATTPSAnnotData", {}, {15});
    record.blockIds = {feature};
    return record;
}

SectionFeature textFeature(int32_t id, const std::string& value)
{
    SectionFeature text = drawingFeature("Text", id);
    text.stringValue = value;
    return text;
}

// A datum with its labelled subtexts and one target, and a reference frame
// whose boxes name text features of the annotation section.
std::vector<uint8_t> datumSeed()
{
    // The text of the datum is two steps away: feature 20 lists the subtexts 50 and 51, and these
    // point to the texts 60 and 61, "A" and "B".
    AnnotationDocument document;
    document.add(textFeature(60, "A")).add(textFeature(61, "B"));
    document.add(drawingFeature("SubText", 50, {}, {linkAttribute("TextString", {60})}));
    document.add(drawingFeature("SubText", 51, {}, {linkAttribute("TextString", {61})}));
    document.add(drawingFeature("Datum", 20, {}, {linkAttribute("SubtextList", {50, 51}), intAttribute("HasDiameter", {1})}));
    TpsRecord targets("TargetsBloc", "CATTPSAnnotData");
    // Link 3 is the target object added below, while this document has no object 9, so one link
    // resolves and the other must be passed over.
    targets.linkIds = {3, 9};
    document.add(AnnotationObject("CATTPSDatum", 2, {annotBlocOf(20), targets}));
    document.add(AnnotationObject("CATTPSTarget", 3, {annotBlocOf(20)}));
    // These two go straight into the annotation section instead of through document.add, since the
    // frame's boxes are looked up there. The frame names 70, 71 and 72, and no feature 72 is
    // added.
    document.annotations.addFeature(textFeature(70, "F1"));
    document.annotations.addFeature(textFeature(71, "F2"));
    TpsRecord boxes("FrameBoxBloc", "CATTPSAnnotData");
    boxes.linkIds = {70, 71, 72};
    document.add(AnnotationObject("CATTPSReferenceFrame", 4, {boxes}));
    return annotationSeed(document);
}

// A tolerance of two boxes with upper and lower texts, and a roughness
// symbol with its packed parameter and rich texts.
std::vector<uint8_t> toleranceSeed()
{
    AnnotationDocument document;
    // The box counts 3 and 2 divide the string list between the two boxes: 3 + 2 = 5 strings, s0
    // to s4. Changing a count without the list would leave a box short or a string over. The first
    // string has RTF markup in it, the rest are plain.
    document.add(drawingFeature(
        "Tolerance", 20, {},
        {intAttribute("BoxNumber", {3, 2}), intAttribute("ToleranceType", {7}),
         referenceAttribute("StringList", {"{\\b s0}", "s1", "s2", "s3", "s4"}),
         referenceAttribute("UpperText", {"a\xE2\x8C\x80"}), referenceAttribute("LowerText", {"low"}),
         intAttribute("AnchorPosition", {23}), realAttribute("AnnPositionX", {4})}));
    // Nine texts in all, one symbol in UTF-8 followed by t1 to t8, so that each place has content
    // of its own and a mix-up of positions would show.
    std::vector<std::string> texts = {"\xE2\x8A\xA5"};
    for (int k = 1; k <= 8; ++k)
        texts.push_back("t" + std::to_string(k));
    document.add(drawingFeature("Roughness", 21, {},
                                {intAttribute("GlobalParameter", {85}), referenceAttribute("Texts", texts),
                                 intAttribute("RoughType", {2})}));
    document.add(AnnotationObject("CATTPSToleranceWithDRF", 2, {annotBlocOf(20)}));
    document.add(AnnotationObject("CATTPSRoughness", 3, {annotBlocOf(21)}));
    return annotationSeed(document);
}

// A dimension over its early dimension, lines and value in the drawing section.
std::vector<uint8_t> dimensionSeed()
{
    // The chain to follow is feature 20, which names the early dimension 30, whose DimInst record
    // links to 31 for the lines and 32 for the value. Object 2 in turn names feature 20, and the
    // coordinate dimension 21 lists 20 among its subtexts.
    AnnotationDocument document;
    document.add(drawingFeature("Dimension", 20, {}, {intAttribute("DimensionEarly", {30}), intAttribute("AngleSector", {1})}));
    TpsRecord instance = annotationRecord("DimInst", "BasicEasy", {4, 1});
    instance.linkIds = {31, 32};
    document.drawing.add(annotationObject(
        AnnotationObject("CATDrwDimensionEarly", 30,
                         {annotationRecord("DimStyle", "BasicEasy", {0, 0, 0, 0, 0, 0, 1, 1}), instance})));
    // Round brackets matter here and in the vectors below: (13, 0.5) is thirteen copies of 0.5,
    // where braces would make a list of two numbers.
    const std::vector<double> thirteen(13, 0.5);
    document.drawing.add(annotationObject(AnnotationObject(
        "CATDrwDimLinesEarly", 31,
        {annotationRecord("DimMath", "BasicEasy", {}, thirteen),
         annotationRecord("DimLine", "BasicEasy", std::vector<int32_t>(18, 3), std::vector<double>(8, 1.0)),
         annotationRecord("ExtensionLine", "BasicEasy", {1, 1, 1, 1, 1, 1, 1, 1}, std::vector<double>(8, 2.0)),
         annotationRecord("Funnel", "BasicEasy", {1, 2}, {1, 2, 3})})));
    document.drawing.add(annotationObject(AnnotationObject(
        "CATDrwDimValueEarly", 32,
        {annotationRecord("DimValCompMain", "BasicEasy", {0x11223344, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, {"t0", "t1"}),
         annotationRecord("DimValStyle", "BasicEasy", std::vector<int32_t>(12, 1)),
         annotationRecord("DimValInst", "BasicEasy", {0, 0, 2}, {1, 2, 3}, {"a", "b", "c"}),
         annotationRecord("DimTolMain", "BasicEasy", {0, 0, 0, 2}, {0.1, 0.2}, {"+", "-"})})));
    document.add(AnnotationObject("CATTPSDimension", 2, {annotBlocOf(20)}));
    document.add(drawingFeature("CoordDim", 21, {}, {linkAttribute("SubtextList", {20})}));
    document.add(AnnotationObject("CATTPSCoordDim", 3, {annotBlocOf(21)}));
    return annotationSeed(document);
}

// A view with a text and a flag note under it, their leaders and branches, a
// drawing standard, and a set.
std::vector<std::pair<std::string, std::vector<uint8_t>>> annotationSeeds()
{
    // The parents carry the structure: the text 20 and the note 40 hang under 12, which hangs
    // under the view 10. Leader 30 hangs under the text and its branch 31 under 30, and the
    // LeaderList attributes name the same leaders downwards, so both directions can be walked.
    AnnotationDocument document;
    document.add(drawingFeature("DrwStandard", 5, {}, {referenceAttribute("StandardName", {"ISO"})}));
    document.add(drawingFeature("View", 10, {}, {linkAttribute("AbsoluteAxis", {11})}));
    document.add(drawingFeature("Axis", 11, {}, {realAttribute("DataBloc", {1, 0, 0, 0, 1, 0, 0, 0, 1})}));
    document.add(drawingFeature("DrwDressUp", 12, {10}));
    document.add(drawingFeature("Style", 13, {}, {realAttribute("CharHeight", {3.5}), referenceAttribute("PoliceName", {"SSS1"})}));
    SectionFeature text = drawingFeature(
        "Text.1", 20, {12},
        {referenceAttribute("RTFString", {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\b A\\'e9\\par B}"}), linkAttribute("TextStyle", {13}),
         intAttribute("LeaderList", {30}), intAttribute("AnchorPos", {23}), realAttribute("AnchorLeaderDelta", {2, 5}),
         realAttribute("AnnPositionX", {4}), realAttribute("AnnPositionY", {5})});
    text.visu = {visuData("VPLine", {1, 2, 3, 4, 5, 6, 7})};
    document.add(text);
    document.add(drawingFeature("DrwLeader", 30, {20},
                                {realAttribute("XList", {0, 1, 2}), realAttribute("YList", {0, 1, 2}),
                                 realAttribute("GapList", {1, 2, 3}), intAttribute("LeaderList", {31}), intAttribute("AnchorPoint", {1})}));
    // The branch has two X values and neither a Y list nor gaps, unlike leader 30 with three of
    // each. A loader must not take the length of one list for that of another.
    document.add(drawingFeature("DrwLeader", 31, {30}, {realAttribute("XList", {0, 1}), intAttribute("AnchorPoint", {2})}));
    document.add(drawingFeature("Note.1", 40, {12}, {referenceAttribute("RTFString", {"plain"})}));
    // Like annotBlocOf, but the caller chooses the numbers, which may be none at all: the set and
    // the note pass an empty list, the text passes 30.
    auto annot = [](int32_t feature, std::vector<double> rotation) {
        TpsRecord record("AnnotBloc", "CATTPSAnnotData", {}, std::move(rotation));
        record.blockIds = {feature};
        return record;
    };
    TpsRecord viewBloc("ViewBloc", "CATTPSViewData");
    viewBloc.blockIds = {10};
    AnnotationObject set("CATTPSSet", 1, {annot(20, {})});
    set.name = "f4a2d38f3ddc11d3a929006094b99c4b.1";
    document.add(set);
    document.add(AnnotationObject("CATTPSView", 2, {viewBloc}));
    document.add(AnnotationObject("CATTPSText", 3, {annot(20, {30})}));
    AnnotationObject note("CATTPSFlagNote", 4, {annot(40, {}), TpsRecord("FlagNoteBloc", "CATTPSFlagNoteData", {254, 1})});
    note.entries = {{"TPSDisplayParallelOnScreen", 1}};
    document.add(note);
    // Each seed comes from a document of its own, so ids such as 20 can recur among the four
    // without meeting.
    return {{"view_text_note", annotationSeed(document)}, {"datum_target_frame", datumSeed()},
            {"tolerance_roughness", toleranceSeed()}, {"dimension", dimensionSeed()}};
}

// The "CATSeeBodyCont" container that shows the groups of these tags: three
// lists of counted tags, little-endian.
std::vector<uint8_t> shownGroups(const std::vector<int32_t>& tags)
{
    std::vector<uint8_t> bytes;
    // The value is made unsigned before it is shifted, so a negative one is split into its plain
    // bit pattern.
    const auto put = [&](int32_t value) {
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * k)));
    };
    // The given tags fill the first list and the other two are empty: one tag gives the count 1,
    // the tag, 0 and 0, which is 16 bytes. The two zeros must stay, or a reader would look for the
    // missing counts past the end.
    put(static_cast<int32_t>(tags.size()));
    for (int32_t tag : tags)
        put(tag);
    put(0);
    put(0);
    return bytes;
}

// A part as CATIA writes one, in small: a solid of two faces (the group, the
// solid, its body and skin) with the feature tree that made it, its naming
// records and a colour container.
void writeBRepPart(const std::string& path)
{
    // Each call returns the tag of what it wrote, and the next call takes it: plane, faces, skin,
    // solid, group. Both faces lie on the same plane, and their ranges 0 to 1 and 1 to 2 meet at
    // 1.
    BRepWriter brep;
    const int32_t plane = brep.plane();
    const int32_t face1 = brep.rectangleFace(plane, 0, 1, 0, 1);
    const int32_t face2 = brep.rectangleFace(plane, 1, 2, 0, 1);
    const int32_t skin = brep.skin({face1, face2});
    const int32_t group = brep.set({brep.solid(skin)});

    FeatureSectionWriter features;
    SectionFeature partBody = bodyFeature("PartBody", 10, {12, 13});
    partBody.parents = {2};
    features.addFeature(partFeature({10}, 10));
    features.addFeature(partBody);
    SectionFeature solidFeature{"Solid", 12};
    solidFeature.catalog = kCatalogMechMod;
    solidFeature.typeIndex = kTypeSolid;
    solidFeature.parents = {10};
    features.addFeature(solidFeature);
    SectionFeature pad{"Pad", 13};
    pad.catalog = kCatalogPartDesign;
    pad.typeIndex = 1;
    pad.parents = {10};
    // Connects the operation to its outcome: the pad (13) links to the solid (12). Both also name
    // the body 10 as their parent, and the body lists both.
    pad.attributes = {{"ResultOUT", kLinkValueType, {12}}};
    features.addFeature(pad);

    MFBrpSectionWriter naming(10);
    // The naming section joins the two halves of the part. The item names object 12, the solid
    // feature, and the tag of the group, and its two records name one face each. The tags are
    // those returned by the B-rep writer, never fixed numbers, so they hold if that writer numbers
    // differently. Record 2 derives from record 1.
    naming.addItem({1, 12, 0, {1, 2}, {{2, group}}});
    naming.addRecord({1, 1, {}, 0, {1}, {}, 0, {}, {{1, face1}}});
    naming.addRecord({2, 1, {1}, 1, {2}, {}, 0, {}, {{1, face2}}});

    ContainerDocumentWriter document;
    document.addContainer("CGMGeom", 0x100, brep.writer.build());
    document.addContainer("CATPrtCont", 0x101, features.build());
    document.addContainer("CATMFBRP", 0x102, naming.trailer(10).build());
    document.addContainer("CATCGRCont", 0x103, oneTriangleColourContainer());
    document.addContainer("CATSeeBodyCont", 0x104, shownGroups({group}));
    ContainerFileWriter file;
    document.addTo(file);
    file.writeTo(path);
}

// A part whose geometric container holds records of every kind the stream
// seeds have, under the feature section of the section seeds.
void writeRecordsPart(const std::string& path, bool bigEndian)
{
    // One flag sets the byte order of the document, the geometric stream and the feature section,
    // so that they agree. The list of shown groups is little-endian in both cases, and its tag 1
    // is the group that addTopology writes.
    ContainerDocumentWriter document;
    document.bigEndian = bigEndian;
    document.addContainer("CGMGeom", 0x100, cgmStream(bigEndian, true, true).build());
    document.addContainer("CATPrtCont", 0x101, partSection(150, bigEndian).build());
    document.addContainer("CATSeeBodyCont", 0x102, shownGroups({1}));
    ContainerFileWriter file;
    document.addTo(file);
    file.writeTo(path);
}

// A product with an instance of a part file and of a product of its own.
void writeProduct(const std::string& path)
{
    ProductSectionBuilder section;
    // The fourth argument, 500, is the id by which the instance finds its file: it has to be the
    // one given to links.addId below. The twelve numbers are an unturned axis system followed by
    // the position (10, 20, 30).
    section.addFileInstance(section.rootId(), "Part.1", 1, 500, {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30});
    const int32_t inner = section.addInternalProduct("Inner");
    // The inner product must exist first, as its id is what the instance refers to. Its placement
    // is a quarter turn about z, moved by 5 along z.
    section.addInternalInstance(section.rootId(), inner, "Inner.1", 1, {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 5});
    LinkStreamWriter links("C:\\proj\\asm.CATProduct");
    links.addRecord(linkRecord("part.CATPart"));
    links.addId(500);
    ProductDocumentFixture document;
    document.section = section.build();
    document.linkStream = links.buildStored();
    document.preview = patternBytes(12);
    writeProductDocument(path, document);
}

// Unlike the other seed sets, these are whole files written by path. The folder is made one level
// deep, so its parent has to be there already, which main sees to.
void writeDocumentSeeds(const std::string& folder)
{
    ::mkdir(folder.c_str(), 0755);
    writeBRepPart(folder + "/brep.CATPart");
    writeRecordsPart(folder + "/records_little_endian.CATPart", false);
    writeRecordsPart(folder + "/records_big_endian.CATPart", true);
    writeProduct(folder + "/product.CATProduct");
}

// Links to the corpus's release-14 parts of up to 200 KB and to one product,
// which are seeds as they stand: a real document is never copied.
void linkCorpusSeeds(const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path r14 = fs::path(CV5_CORPUS_DIR) / "r14";
    // Without the corpus nothing is touched, not even links from an earlier run.
    if (!fs::is_directory(r14))
        return;
    // Links of an earlier run have to go first, because create_symlink fails on a name that
    // exists. Removing the folder deletes the links themselves and not the documents they point
    // to.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path product = r14 / "cad" / "elektronik.CATProduct";
    // The target is made absolute because a relative one would be resolved from the folder of the
    // link and not from the working directory.
    if (fs::is_regular_file(product))
        fs::create_symlink(fs::absolute(product), fs::path(folder) / "elektronik.CATProduct");
    // Files in different subfolders may have the same name, so the links are numbered instead. The
    // directory order is not specified, so a number need not mean the same document on another
    // machine.
    int n = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(r14)) {
        std::string extension = entry.path().extension().string();
        // Lets .CATPart match in any case. The cast matters: tolower is undefined for a negative
        // char, which a byte above 0x7F can be.
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The regular file test comes first, so the size is not asked of a folder. The limit is
        // 204800 bytes, inclusive, and the counter rises just for the files that are linked.
        if (entry.is_regular_file() && extension == ".catpart" && entry.file_size() <= 200 * 1024)
            fs::create_symlink(fs::absolute(entry.path()),
                               fs::path(folder) / (std::to_string(n++) + ".CATPart"));
    }
}

// Writes finished bytes, one file per seed, under the bare name. Opening the file empties it
// first, so a second run replaces the seeds, while files of seeds that have since been renamed
// stay behind.
void writeSeeds(const std::string& folder, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& seeds)
{
    ::mkdir(folder.c_str(), 0755);
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

// The overload for seeds kept as writers: the type of the pairs selects it, and the container file
// seeds are the set that does. The files also get the extension .CATPart here.
void writeSeeds(const std::string& folder, const std::vector<std::pair<std::string, ContainerFileWriter>>& seeds)
{
    ::mkdir(folder.c_str(), 0755);
    for (const auto& [name, writer] : seeds)
        writer.writeTo(folder + "/" + name + ".CATPart");
}

}  // namespace

// Colour containers of each release code and byte order: a release byte and an
// order byte, then the container with its records, runs and face tags.
std::vector<std::pair<std::string, std::vector<uint8_t>>> cgrDocumentSeeds()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    for (int code : {14, 15, 16}) {
        for (bool big : {false, true}) {
            // The byte order and the release are fixed when the writer is made, and the records
            // then pile up in w.bytes in the order of the calls, so that order is the order in the
            // seed.
            CgrRecordWriter w(big, code);
            CgrBodySpec body;
            body.vertices = {Xyz{0, 0, 0}, Xyz{1, 0, 0}, Xyz{0, 1, 0}, Xyz{1, 1, 0}};
            body.vertexMode = code == 15 ? 0 : 1;
            CgrFaceSpec face;
            face.triangles = {0, 1, 2};
            // The lengths count indices and must add up to the index lists: a strip of 4, which is
            // two triangles, and a fan of 3. No index exceeds 3, as the body has four vertices.
            face.stripLengths = {4};
            face.stripIndices = {0, 1, 2, 3};
            face.fanLengths = {3};
            face.fanIndices = {3, 2, 1};
            body.faces = {face, face};
            if (code != 16)
                body.discardedFaces = {{1, face}};
            body.edges = {CgrEdgeSpec{3, {Xyz{0, 0, 0}, Xyz{1, 1, 1}}, 0}, CgrEdgeSpec{2, {}, 3}};
            body.points = {CgrPointSpec{1, Xyz{2, 2, 2}}};
            CgrHeaderSpec markerHeader;
            markerHeader.hdr = {'0', 4, 0, 0};
            w.beginB(markerHeader);
            w.marker(2);
            w.reference(0);
            w.partBody(body);
            w.partBody(body);
            // Starts a second group with the default header, where the first one was given its
            // own. The transform after it is an identity with 5 in the fourth place.
            w.beginB();
            w.transform({1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1);
            w.reference(0);
            w.viewOnly(149, {}, {});
            w.partBody(body);
            CgrRecordWriter::OpenItem points;
            points.points = {Xyz{1, 2, 3}};
            // The facet names point 0 three times and is given no points, so a triangle without
            // area or data of its own is met next to an item that has points.
            CgrRecordWriter::OpenItem facet;
            facet.kind = 'P';
            facet.triangles = {0, 0, 0};
            w.openBodyItems({points, facet});
            w.openBodyEdges({{Xyz{0, 0, 0}, Xyz{1, 0, 0}}}, {CgrPointSpec{}});
            w.skipRecord(1, {0});
            w.placement(true);
            CgrContainerSpec spec;
            spec.bigEndian = big;
            // Picks the version number for the release: 118 for 14, 198 for 15, 42 for 16. It has
            // to fit in one byte, as the description stores it in one, after four zero bytes in
            // big-endian form or after a single 1 in little-endian form.
            const int version = code == 14 ? 118 : code == 15 ? 198 : 42;
            spec.describe = big ? std::vector<uint8_t>{0, 0, 0, 0, static_cast<uint8_t>(version)}
                                : std::vector<uint8_t>{1, static_cast<uint8_t>(version)};
            spec.records = w.bytes;
            spec.surfacic = surfacicReps(big, {0x11, 0x12, 0x13});
            // Three long colour records stand against the three face tags 0x11 to 0x13 given just
            // above. The run for the edges is appended in the short form, so a reader has to
            // handle both forms within one block.
            auto runs = colorRun(big, ColorForm::Long, ' ', {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
            auto edges = colorRun(big, ColorForm::Short, 20, {{20, 21, 22, 0}});
            runs.insert(runs.end(), edges.begin(), edges.end());
            spec.colorRuns = runs;
            // The first byte is the release counted from 9, so 14, 15 and 16 become 5, 6 and 7,
            // and the second is 1 for little-endian. The release blocks further down use the same
            // rule, which gives 0 to 7 over the releases 9 to 16.
            std::vector<uint8_t> seed = {static_cast<uint8_t>(code - 9), static_cast<uint8_t>(big ? 0 : 1)};
            const std::vector<uint8_t> container = cgrContainer(spec);
            seed.insert(seed.end(), container.begin(), container.end());
            seeds.emplace_back("release" + std::to_string(code) + (big ? "_big" : "_little"), seed);
        }
    }
    for (int code : {12, 13}) {
        for (bool big : {false, true}) {
            CgrRecordWriter w(big, code);
            CgrOlderBodySpec body;
            body.vertices = {Xyz{0, 0, 0}, Xyz{1, 0, 0}, Xyz{0, 1, 0}};
            CgrFaceSpec face;
            face.triangles = {0, 1, 2};
            face.stripLengths = {3};
            face.stripIndices = {2, 1, 0};
            body.faces = {face};
            body.edges = {CgrEdgeSpec{3, {Xyz{0, 0, 0}, Xyz{1, 1, 1}}, 0}};
            body.points = {CgrPointSpec{1, Xyz{2, 2, 2}}};
            w.olderPartBody(body, 0);
            w.olderMove('s', 4, 1);
            w.olderItems({CgrPointSpec{}}, {{1, 2, 3, 4}});
            // The same body is written a second time with another edge mode, so both modes stand
            // in one seed.
            body.edgeModeByte = 3;
            w.olderPartBody(body, 0);
            // The colour records that follow the tags of the faces.
            w.u8('P');
            w.i32(0x11);
            const auto record = colorRun(big, ColorForm::Long, '0', {{1, 2, 3, 4}});
            w.bytes.insert(w.bytes.end(), record.begin(), record.end());
            // The two releases keep their records in different places: those of 12 go into the
            // scene graph, those of 13 into the records block, as the choice below shows.
            CgrContainerSpec spec;
            spec.bigEndian = big;
            const uint8_t version = code == 12 ? 0 : 28;
            spec.describe = big ? std::vector<uint8_t>{0, 0, 0, 0, version} : std::vector<uint8_t>{1, version};
            if (code == 12)
                spec.sceneGraph = w.bytes;
            else
                spec.records = w.bytes;
            std::vector<uint8_t> seed = {static_cast<uint8_t>(code - 9), static_cast<uint8_t>(big ? 0 : 1)};
            const std::vector<uint8_t> container = cgrContainer(spec);
            seed.insert(seed.end(), container.begin(), container.end());
            seeds.emplace_back("release" + std::to_string(code) + (big ? "_big" : "_little"), seed);
        }
    }
    {
        MainDataWriter first(false);
        // Counts are written ahead of what they count, so they have to match the calls that
        // follow: two blocks, the first with two entries (a dRecord and a record137), the second
        // with one group of one record.
        first.blockCount(2);
        first.beginBlock(3, 2);
        first.dRecord(-8, 2);
        first.w.u8(0);
        Record137Spec text;
        text.withMatrix = true;
        text.matrix[0] = 1;
        text.p.withMatrix = true;
        text.p.matrix[0] = 0.5f;
        TextLeafSpec leaf;
        leaf.font = "SYM2.font";
        leaf.text = "Seed";
        text.p.qs = {QSpec{{leaf}, 0}};
        first.record137(text);
        first.beginBlock(0, 1);
        first.beginGroup(1);
        // Reuses the record with its matrices unchanged and swaps in a default text leaf, so the
        // same layout is read once with a font and text and once without.
        text.p.qs = {QSpec{{TextLeafSpec{}}, 131}};
        first.record137(text);
        MainDataWriter second(false);
        second.blockCount(1);
        second.beginBlock(-1, 1);
        Record137Spec placed;
        placed.withMatrix = true;
        // A record with a matrix and nothing under it, the smallest form used here.
        placed.withP = false;
        second.record137(placed);
        // The value 0xFF lies outside the 0 to 7 of the release seeds and so marks this one as a
        // different kind. No order byte follows it: the file begins right after.
        std::vector<uint8_t> seed = {0xFF};
        const std::vector<uint8_t> file = annotatedCgrFile(first.bytes(), second.bytes());
        seed.insert(seed.end(), file.begin(), file.end());
        seeds.emplace_back("main_data", seed);
    }
    for (int code : {9, 10, 11}) {
        for (bool big : {false, true}) {
            // Applies to big-endian release 10 and to no other seed here. The flag must reach both
            // bodies and the choice between 56 and 250 for the document below, since they describe
            // the same layout.
            const bool compact = code == 10 && big;
            CgrRecordWriter w(big, code);
            CgrOlderBodySpec body;
            body.vertices = {Xyz{0, 0, 0}, Xyz{1, 0, 0}, Xyz{0, 1, 0}};
            CgrFaceSpec face;
            face.triangles = {0, 1, 2};
            body.faces = {face};
            body.edges = {CgrEdgeSpec{3, {Xyz{0, 0, 0}, Xyz{1, 1, 1}}, 0}};
            body.points = {CgrPointSpec{1, Xyz{2, 2, 2}}};
            w.oldestPartBody(body, code, 0, compact);
            w.olderMove('s', 5, 2);
            CgrRecordWriter::OpenItem facet;
            facet.kind = 'P';
            // Here the facet carries its own copy of the three vertices that its triangle names.
            // The 'V' item after it is left at its defaults.
            facet.points = body.vertices;
            facet.triangles = {0, 1, 2};
            CgrRecordWriter::OpenItem values;
            values.kind = 'V';
            w.oldestItem(facet);
            w.oldestItem(values);
            w.oldestPartBody(body, code, 0, compact);
            std::vector<uint8_t> seed = {static_cast<uint8_t>(code - 9), static_cast<uint8_t>(big ? 0 : 1)};
            // These releases are wrapped by flatCgrDocument and not by cgrContainer, and it is
            // given the release and byte order again because it writes its own data around the
            // records.
            const std::vector<uint8_t> flat = flatCgrDocument(code, big, compact ? 56 : 250, w.bytes);
            seed.insert(seed.end(), flat.begin(), flat.end());
            seeds.emplace_back("release" + std::to_string(code) + (big ? "_big" : "_little"), seed);
        }
    }
    return seeds;
}

int main(int argc, char** argv)
{
    // Exactly one argument is accepted; otherwise nothing is written and the exit code is 2, apart
    // from the 0 of a full run.
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_writer FOLDER\n");
        return 2;
    }
    const std::string root = argv[1];
    ::mkdir(root.c_str(), 0755);
    // The root folder is made before this point because each writer creates just its own folder.
    // The names have to stay those of the fuzzers, since that is how a seed set is matched to its
    // target.
    writeSeeds(root + "/fuzz_container_file", containerFileSeeds());
    writeSeeds(root + "/fuzz_cgm_stream", cgmStreamSeeds());
    writeSeeds(root + "/fuzz_feature_section", featureSectionSeeds());
    writeSeeds(root + "/fuzz_rtf", rtfSeeds());
    writeSeeds(root + "/fuzz_layer_settings", layerSettingsSeeds());
    writeSeeds(root + "/fuzz_link_table", linkTableSeeds());
    writeSeeds(root + "/fuzz_mfbrp_section", namingSectionSeeds());
    writeSeeds(root + "/fuzz_cgr_document", cgrDocumentSeeds());
    writeSeeds(root + "/fuzz_annotations", annotationSeeds());
    writeDocumentSeeds(root + "/fuzz_document");
    linkCorpusSeeds(root + "/fuzz_document_corpus");
    return 0;
}
