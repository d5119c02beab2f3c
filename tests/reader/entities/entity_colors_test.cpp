/*
 * Checks which tags mapEntityColors collects into the colour tables of a document, and which
 * colours the lookups then return for those tags. The first two tests run the steps by hand:
 * geometry records and show lists are loaded first, then the colour container, which makes the
 * current document, and only then are the tags mapped and looked up. The last test gets to the
 * same lookups by opening a whole part file. The loaded tables are shared by the process, not held
 * by a test, so the hand-run tests release them at their end.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "reader/cgr/cgr_color_container.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/cgr/cgr_document.h"
#include "reader/entities/c5_entity_colors.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/see_body_section.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/cgr_documents.h"
#include "tests/support/cgr_record_writer.h"

using namespace cv5test;

namespace {

// Point set 1 (shown) with three points and point set 2 (hidden) with one:
// set -> point body -> vertex -> chain -> point.
void loadPointSets()
{
    CgmStreamWriter writer;
    writer.addRecord(500, 1, writer.payload().refs({10, 11, 12}).int32(0).byte(0));
    writer.addRecord(500, 2, writer.payload().refs({13}).int32(0).byte(0));
    // Each k builds one chain: k = 2 gives 12 -> 22 -> 32 -> 42 with the point (2, 2, 3). The
    // chains of k 0 to 2 hang from set 1, that of k 3 from set 2.
    for (int k = 0; k < 4; ++k) {
        writer.addRecord(524, 10 + k, writer.payload().refs({20 + k}).int16(0));
        writer.addRecord(502, 20 + k, writer.payload().refs({30 + k}).int16(0));
        writer.addRecord(501, 30 + k, writer.payload().refs({40 + k}).int16(0));
        writer.addRecord(10, 40 + k, writer.payload().refs({}).float64s({1.0 * k, 2, 3}));
    }
    loadCgmRecordTable(writer);
    const uint8_t shown[] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    storeSeeBodySection(shown, sizeof shown);
}

void loadPointColours(int code)
{
    CgrContainerSpec spec;
    spec.describe = {1, static_cast<uint8_t>(code == 14 ? 118 : 0)};
    // One colour for each point of the shown set, each strong in a different channel, so that a
    // single channel tells which colour a lookup picked.
    spec.colorRuns = colorRun(false, ColorForm::Short, 5, {{250, 1, 1, 0}, {1, 250, 1, 0}, {1, 1, 250, 0}});
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    readCgrColorContainer(bytes.data(), static_cast<int32_t>(bytes.size()), code, 1);
}

TEST(EntityColors, ShownPointSetsListTheirTagOncePerPoint)
{
    CC5PartEntity part;
    loadPointSets();
    loadPointColours(14);
    CC5CgrDocument* document = currentCgrDocument();
    ASSERT_NE(document, nullptr);
    mapEntityColors(*document, part);
    const CC5ColorTables& tables = document->colorStream().colorTables();
    EXPECT_EQ(tables.pointTags, (std::vector<int32_t>{1, 1, 1}));  // set 2 is hidden
    EXPECT_EQ(tables.wireTags, (std::map<int32_t, int>{{1, 3}}));
    EXPECT_TRUE(tables.curveTags.empty());
    int rgb[3];
    // All three entries carry tag 1, and the lookup answers with the first colour of the run, the
    // one with 250 in red.
    EXPECT_EQ(findCgrElementColor(1, rgb, kCgrColorPoints), 1);
    EXPECT_EQ(rgb[0], 250);
    EXPECT_EQ(findCgrElementColor(2, rgb, kCgrColorPoints), 0);
    // A lookup that finds nothing still writes rgb: blue is 177 now, while the colour found before
    // has 1 there.
    EXPECT_EQ(rgb[2], 177);
    releaseDocument();
    forgetCgmDocument();
}

using Rgb = std::array<int, 3>;

// Drops the fourth component, which the lookups do not return, so that both sides compare as three
// ints.
Rgb rgbOf(const Rgba& c)
{
    return {c[0], c[1], c[2]};
}

// The "CATSeeBodyCont" lists: the shown tags in the first, the others empty.
std::vector<uint8_t> seeBodySection(const std::vector<int32_t>& shown)
{
    CgrRecordWriter w(false);
    w.i32(static_cast<int32_t>(shown.size()));
    for (int32_t tag : shown)
        w.i32(tag);
    w.i32(0);
    w.i32(0);
    return w.bytes;
}

// A solid set (solid, body, skin of two faces), a surface set whose skin holds
// an unbounded plane and a bounded face, and a hidden surface set.
struct SetsOfAPart {
    // The tags are those BRepWriter hands out, so the tests compare with these fields and not with
    // fixed numbers.
    int32_t solidFace1 = 0, solidFace2 = 0, solidSet = 0;
    int32_t unboundedPlane = 0, boundedFace = 0, surfaceSet = 0;
    int32_t hiddenFace = 0, hiddenSet = 0;
};

SetsOfAPart loadSetsOfAPart()
{
    SetsOfAPart p;
    BRepWriter brep;
    brep.writer.newerLayout = false;
    const int32_t plane = brep.plane();
    p.solidFace1 = brep.rectangleFace(plane, 0, 1, 0, 1);
    p.solidFace2 = brep.rectangleFace(plane, 1, 2, 0, 1);
    const int32_t solidSkin = brep.skin({p.solidFace1, p.solidFace2});
    p.solidSet = brep.set({brep.solid(solidSkin)});
    // A face without any loop is what makes the plane unbounded; the rectangle faces on the same
    // plane have bounds.
    p.unboundedPlane = brep.face(plane, {});
    p.boundedFace = brep.rectangleFace(plane, 0, 1, 0, 1);
    const int32_t skin = brep.skin({p.unboundedPlane, p.boundedFace});
    p.surfaceSet = brep.set({skin});
    // Also unbounded, so this set would be collected like surfaceSet if it were shown.
    p.hiddenFace = brep.face(plane, {});
    const int32_t hiddenSkin = brep.skin({p.hiddenFace});
    p.hiddenSet = brep.set({hiddenSkin});
    brep.load();
    // Leaving hiddenSet out of the list is all that hides it; its records are loaded like the
    // others.
    const std::vector<uint8_t> shown = seeBodySection({p.solidSet, p.surfaceSet});
    storeSeeBodySection(shown.data(), static_cast<int32_t>(shown.size()));
    return p;
}

// Each colour has its own tens digit, so a mismatch shows at once whose colour was returned
// instead.
const Rgba kSolid1 = {101, 102, 103, 0};
const Rgba kSolid2 = {111, 112, 113, 0};
const Rgba kPlane = {121, 122, 123, 0};
const Rgba kBounded = {131, 132, 133, 0};

// The colour blob of the older layouts: each tag after 'P' or 'Q', then the
// record that colours it ('0' a solid face, ' ' any other face).
std::vector<uint8_t> olderColourBlob(const SetsOfAPart& p)
{
    CgrRecordWriter w(false);
    // One entry is the mark byte, the tag, three zero bytes and then a run holding a single
    // colour.
    auto colouredTag = [&](char mark, int32_t tag, int classByte, const Rgba& colour) {
        w.u8(mark);
        w.i32(tag);
        w.zeros(3);
        const std::vector<uint8_t> record = colorRun(false, ColorForm::Long, classByte, {colour});
        w.bytes.insert(w.bytes.end(), record.begin(), record.end());
    };
    w.zeros(4);
    colouredTag('P', p.solidFace1, '0', kSolid1);
    colouredTag('P', p.solidFace2, '0', kSolid2);
    // The plane's colour is filed under the tag of its set; unboundedPlane itself has no entry in
    // the blob.
    colouredTag('Q', p.surfaceSet, ' ', kPlane);
    colouredTag('Q', p.boundedFace, ' ', kBounded);
    // The hidden face does have a colour here, so its failed lookup in the test is due to the
    // hidden set and not to a missing record.
    colouredTag('Q', p.hiddenFace, ' ', kBounded);
    colouredTag('P', 0x7777, '0', {0, 0, 0, 0});  // the last tag closes the search
    return w.bytes;
}

TEST(EntityColors, OlderLayoutsCollectTheFacesOfSolidsAndTheSetsOfUnboundedPlanes)
{
    // Both codes read the same bytes and collect the same surface and curve tags; they differ in
    // whether the faces of the solid are listed.
    for (int code : {8, 14}) {
        SCOPED_TRACE(code);
        CC5PartEntity part;
        const SetsOfAPart p = loadSetsOfAPart();
        const std::vector<uint8_t> blob = olderColourBlob(p);
        readCgrColorContainer(blob.data(), static_cast<int32_t>(blob.size()), code, 1);
        CC5CgrDocument* document = currentCgrDocument();
        ASSERT_NE(document, nullptr);
        mapEntityColors(*document, part);
        const CC5ColorTables& tables = document->colorStream().colorTables();
        // The unbounded plane is coloured as its set; the hidden set gives nothing.
        EXPECT_EQ(tables.curveTags, std::vector<int32_t>{p.surfaceSet});
        std::vector<int32_t> surfaceTags;
        // Only the keys are compared for both codes. The map yields them in ascending order, which
        // puts boundedFace before the set written after it.
        for (const auto& [tag, flag] : tables.surfaceFaceTags)
            surfaceTags.push_back(tag);
        EXPECT_EQ(surfaceTags, (std::vector<int32_t>{p.boundedFace, p.surfaceSet}));
        if (code == 14) {
            // The newer layouts pair the faces of solids by their order.
            EXPECT_TRUE(tables.solidFaceList.empty());
            EXPECT_TRUE(tables.solidFaceTags.empty());
        } else {
            EXPECT_EQ(tables.solidFaceList, (std::vector<int32_t>{p.solidFace1, p.solidFace2}));
            EXPECT_EQ(tables.solidFaceTags, (std::map<int32_t, int>{{p.solidFace1, 1}, {p.solidFace2, 1}}));
            EXPECT_EQ(tables.surfaceFaceTags, (std::map<int32_t, int>{{p.boundedFace, 1}, {p.surfaceSet, 1}}));
            const struct {
                int32_t tag;
                // Solid faces have a lookup of their own without a kind argument, so a negative
                // kind selects findCgrSolidColor below.
                int kind;  // -1 the solid colour
                Rgba colour;
            } found[] = {{p.solidFace1, -1, kSolid1},
                         {p.solidFace2, -1, kSolid2},
                         {p.surfaceSet, kCgrColorFreeFaces, kPlane},
                         {p.boundedFace, kCgrColorFreeFaces, kBounded}};
            for (const auto& f : found) {
                int rgb[3] = {0, 0, 0};
                ASSERT_EQ(f.kind < 0 ? findCgrSolidColor(f.tag, rgb) : findCgrElementColor(f.tag, rgb, f.kind), 1)
                    << f.tag;
                EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), rgbOf(f.colour)) << f.tag;
            }
            int rgb[3] = {0, 0, 0};
            EXPECT_EQ(findCgrElementColor(p.hiddenFace, rgb, kCgrColorFreeFaces), 0) << "its set is hidden";
        }
        // The next pass loads everything anew and must not meet the document, show list or records
        // of this one.
        releaseDocument();
        clearSeeBodySection();
        forgetCgmDocument();
    }
}

// A part of release 16 whose first tessellated body is an open body: the
// faces of the solid after it take their colours, and the part reads whole.
TEST(EntityColors, ARelease16PartWhoseFirstBodyHasNoFacesKeepsItsFaceColours)
{
    BRepWriter brep;
    brep.writer.releaseTag = "V5R16";
    const int32_t plane = brep.plane();
    const int32_t face1 = brep.rectangleFace(plane, 0, 1, 0, 1);
    const int32_t face2 = brep.rectangleFace(plane, 1, 2, 0, 1);
    const int32_t skin = brep.skin({face1, face2});
    brep.set({brep.solid(skin)});
    CgrRecordWriter surfacic(false, 16);
    // Names the faces in the order in which their colours are expected: face1 with colour 0, face2
    // with colour 1.
    surfacic.surfacicIds({face1, face2});
    const std::vector<uint8_t> colours = cgrPartContainer(16, {{true, 0, 1}, {false, 2, 0}}, surfacic.bytes, {2});
    const auto file = writeDocument("release16.CATPart", {{"CGMGeom", brep.writer.build()},
                                                          {"CATPrtCont", std::vector<uint8_t>(16, 0)},
                                                          {"CATCGRCont", colours}});
    // The switch outlives the test, so it is put back right after the opening. An ASSERT leaves
    // the test at once when it fails, so none may stand between setting and restoring it.
    const int reading = isCgrReadingEnabled();
    setCgrReading(1);
    std::unique_ptr<CC5PartEntity> part(openPartDocument(file->path().c_str(), nullptr));
    setCgrReading(reading);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(getReaderError(), kReaderErrorNone);
    CC5CgrDocument* document = nullptr;
    ASSERT_EQ(part->getCgrDocument(document), 1);
    EXPECT_EQ(document->getRelease(), 16);
    for (int k = 0; k < 2; ++k) {
        int rgb[3] = {0, 0, 0};
        // The open body in front must not shift the pairing: the solid's first face still gets the
        // first face colour.
        ASSERT_EQ(findCgrSolidColor(k == 0 ? face1 : face2, rgb), 1) << k;
        EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), rgbOf(cgrFaceColour(k))) << k;
    }
}

}  // namespace
