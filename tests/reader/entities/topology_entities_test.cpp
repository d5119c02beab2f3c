/*
 * Builds small B-rep documents in memory, loads them and checks what loop, skin and face entities
 * answer and in which order they export. The fixture installs a creator whose hooks append begin
 * and end lines to a journal, so a test can read an export walk back as text. Each test writes its
 * records first, then calls load, then constructs entities. The writer hands out record tags while
 * entities are addressed by index, so BRepWriter::index stands between the two. Tests that load
 * several documents forget each one before writing the next, and TearDown forgets the last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_entity_groups.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_point_on_curve.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_loop_entity.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/entities/c5_trace_log.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"

// Loops, skins, faces and edges over small B-reps: export orders, senses,
// boxes, the reference-plane triple, offset chains and the seam adjustment.
namespace {

using cv5test::CgmPayloadWriter;
using cv5test::CgmStreamWriter;

using cv5test::BRepWriter;

// Hooks that write "type:record begin" and "... end" into a journal and may
// refuse, or cancel the walk, at a record.
struct Journal {
    // One entry per hook call, such as "1150:7 begin": the type code, the record's tag and the
    // event.
    std::vector<std::string> lines;
    // Counts requests per type code, including those answered with nullptr. Tests compare the
    // count before and after a call to see whether the call built new entities.
    std::map<int, int> made;
    // An entity index as getId gives it, not a tag. The default matches no record of these tests,
    // so nothing is cancelled until a test sets it.
    int32_t cancelAt = -100;
};

class JournalHook : public CC5ExportEntity {
public:
    explicit JournalHook(Journal& journal) : journal_(journal) {}
    // Returns 1 even when it cancels, so the hook never refuses a record itself. Stopping is left
    // to the walking code, which learns of the cancel through the trace log. The begin line is
    // written first, so a cancelled record still shows up in the journal.
    int beginExport() override
    {
        note("begin");
        // Without an installed trace log there is nothing to cancel, and cancelAt has no effect.
        if (getEntity()->getId() == journal_.cancelAt && getTraceLog())
            getTraceLog()->cancel();
        return 1;
    }
    int endExport() override
    {
        note("end");
        return 1;
    }

private:
    void note(const char* what)
    {
        // Ids count from 0 and tags from 1. Adding 1 lets tests compare a line with the tag the
        // writer gave them.
        journal_.lines.push_back(std::to_string(getEntity()->getType()) + ":" +
                                 std::to_string(getEntity()->getId() + 1) + " " + what);
    }
    Journal& journal_;
};

class JournalCreator : public CC5ExportEntityCreator {
public:
    explicit JournalCreator(Journal& journal) : journal_(journal) {}
    CC5ExportEntity* create(int typeCode) override
    {
        // Counted before the surface check below, so a surface request is counted although it gets
        // no hook.
        ++journal_.made[typeCode];
        // Surfaces have no hook, as with the translator's creator.
        if (typeCode >= 200 && typeCode <= 251)
            return nullptr;
        return new JournalHook(journal_);
    }

private:
    Journal& journal_;
};

class TopologyEntities : public ::testing::Test {
protected:
    // The creator is global to the reader. The one found here is kept so that TearDown can put it
    // back.
    void SetUp() override { previous_ = setExportEntityCreator(&creator_); }
    void TearDown() override
    {
        // Must happen before the fixture dies, or the global pointer would be left on the
        // destroyed creator_.
        setExportEntityCreator(previous_);
        cv5test::forgetCgmDocument();
    }
    // The edges begun, in order.
    std::vector<std::string> edgeLines() const
    {
        std::vector<std::string> edges;
        // Keeps the type and tag and cuts the event off, so "1150:7 begin" becomes "1150:7", the
        // form edgeLine produces. End lines are dropped, which leaves one entry per edge visit.
        for (const std::string& line : journal_.lines)
            if (line.compare(0, 3, "115") == 0 && line.find("begin") != std::string::npos)
                edges.push_back(line.substr(0, line.find(' ')));
        return edges;
    }

    Journal journal_;
    // Declared after journal_, which it refers to, so the journal is built first and destroyed
    // last.
    JournalCreator creator_{journal_};
    CC5ExportEntityCreator* previous_ = nullptr;
};

std::string edgeLine(int32_t edgeTag)
{
    return "1150:" + std::to_string(edgeTag);
}

// Separates the effects of two signs. The loop's sense decides the order in which edges are
// exported, while the face's sense decides how each edge is oriented.
TEST_F(TopologyEntities, LoopsExportTheirUsesInTheirOrderAndOrientTheirEdgesByTheFace)
{
    const struct {
        int16_t loopSense;
        int16_t faceSense;
    } cases[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const auto& c : cases) {
        BRepWriter brep;
        const int32_t plane = brep.plane();
        const int32_t c0 = brep.pcurve(plane, 0, 0, 1, 0, 1), e0 = brep.edge(c0, 0, 1);
        const int32_t c1 = brep.pcurve(plane, 1, 0, -1, 0, 1), e1 = brep.edge(c1, 0, 1);
        // The uses carry senses 1 and -1, so the two edges can be told apart in each orientation
        // check below.
        const int32_t loopTag = brep.loop({{c0, e0}, {c1, e1}}, plane, c.loopSense, {1, -1});
        const int32_t faceTag = brep.face(plane, {loopTag}, c.faceSense);
        brep.load();
        const std::string what = "loop sense " + std::to_string(c.loopSense) + ", face sense " +
                                 std::to_string(c.faceSense);
        CC5GeomPlanarFace face(BRepWriter::index(faceTag), nullptr);
        // Obtained through the face, because the orientations checked below depend on the face's
        // sense. The test owns the returned loop.
        std::unique_ptr<CC5LoopEntity> loop(face.getLoop(0));
        ASSERT_TRUE(loop) << what;
        // Drops whatever was logged so far, so that only the export below is compared.
        journal_.lines.clear();
        EXPECT_EQ(loop->exportEntity(), 1) << what;
        const std::vector<std::string> forwards{edgeLine(e0), edgeLine(e1)};
        const std::vector<std::string> backwards{edgeLine(e1), edgeLine(e0)};
        // Only a loop sense of -1 turns the order round. The face sense changes nothing here.
        EXPECT_EQ(edgeLines(), c.loopSense == -1 ? backwards : forwards) << what;

        const int f = c.faceSense;
        const int32_t edge0 = BRepWriter::index(e0), edge1 = BRepWriter::index(e1);
        // Index 0 wins over the edge passed along with it: edge1 is given, yet the answer is the
        // sense of use 0. With -1 as the index, the use is looked up by its edge record.
        EXPECT_EQ(loop->getEdgeOrientation(edge1, 0), f) << what << ": the index decides";
        EXPECT_EQ(loop->getEdgeOrientation(edge1, -1), -f) << what << ": the edge record decides";
        // The plane is no edge of this loop, and 0 tells that apart from the valid answers 1 and
        // -1.
        EXPECT_EQ(loop->getEdgeOrientation(BRepWriter::index(plane), -1), 0) << what;
        int senses[2] = {0, 0};
        // Each value is the use's own sense times the face's. With a face sense of -1, use 0 gives
        // 1 * -1 = -1 and use 1 gives -1 * -1 = 1. The loop's sense does not enter.
        loop->getEdgeSenses(senses);
        EXPECT_EQ(senses[0], f);
        EXPECT_EQ(senses[1], -f);
        std::unique_ptr<CC5GeomBoundedCurve> edge(loop->getEdge(1));
        ASSERT_TRUE(edge);
        EXPECT_EQ(edge->getLoopIndex(), 1);
        EXPECT_EQ(edge->getOrientationInLoop(), -f) << what;
        // Edge 1 has orientation -f, so it counts as reversed exactly when the face sense is 1.
        EXPECT_EQ(edge->isReversed(1), f == 1 ? 1 : 0) << what;
        EXPECT_EQ(loop->getEdgeSecondSense(edge0, 0), c.loopSense) << what << ": the third word times the loop's";
        EXPECT_EQ(loop->isReversed(), c.loopSense == -1 ? 1 : 0);
        int rgb[3];
        // The call returns 0 but still fills in a default colour, so the result tells whether the
        // colour is the edge's own.
        EXPECT_EQ(edge->getColor(rgb), 0) << "an edge of a loop has no colour of its own";
        EXPECT_EQ(rgb[0], 243);
        EXPECT_EQ(edge->getLayer(), -1);
        // The next case writes a fresh document whose tags start over, so this one has to go
        // first.
        cv5test::forgetCgmDocument();
    }
}

TEST_F(TopologyEntities, FacesBoxTheirLoopZeroOnceAndTellTheirExtent)
{
    BRepWriter brep;
    const int32_t plane = brep.plane();
    // The last column is the expected hasFiniteExtent. A face unbounded in u alone still counts as
    // finite; only the third case, which runs from -1e6 to 1e6 in both directions, does not.
    const struct {
        double u0, u1, v0, v1;
        int finite;
    } cases[] = {{0, 2, 1, 4, 1}, {-1e6, 1e6, 0, 10, 1}, {-1e6, 1e6, -1e6, 1e6, 0}};
    std::vector<int32_t> faces;
    for (const auto& c : cases)
        faces.push_back(brep.rectangleFace(plane, c.u0, c.u1, c.v0, c.v1));
    // Has to be written before load, like the other records, though it is used only after the
    // loop.
    const int32_t bare = brep.face(plane, {});
    brep.load();
    for (size_t k = 0; k < faces.size(); ++k) {
        const auto& c = cases[k];
        CC5GeomPlanarFace face(BRepWriter::index(faces[k]), nullptr);
        double box[4] = {0, 0, 0, 0};
        ASSERT_EQ(face.getUVRange(&box[0], &box[1], &box[2], &box[3]), 1) << k;
        EXPECT_DOUBLE_EQ(box[0], c.u0);
        EXPECT_DOUBLE_EQ(box[1], c.u1);
        EXPECT_DOUBLE_EQ(box[2], c.v0);
        EXPECT_DOUBLE_EQ(box[3], c.v1);
        // Taken after the first call. If the count stays the same during the second one, the face
        // answered from the box it had stored.
        const int loopsMade = journal_.made[kEntityLoop];
        double again[4];
        EXPECT_EQ(face.getUVRange(&again[0], &again[1], &again[2], &again[3]), 1);
        EXPECT_EQ(journal_.made[kEntityLoop], loopsMade) << "the second call makes no loop";
        EXPECT_EQ(again[3], box[3]);
        EXPECT_EQ(face.hasFiniteExtent(), c.finite) << k;
        // Holds for the first case too, whose loop starts at u = 0: this getter reports the
        // surface's range and not the loop's box.
        EXPECT_EQ(face.getUMin(), -1e6) << "slots 8-11 are the plane's range";
    }

    // A face with only its surface: no loop, no box, and an export of its hook alone.
    CC5GeomPlanarFace face(BRepWriter::index(bare), nullptr);
    EXPECT_EQ(face.getLoopCount(), 0);
    // The 7s show that a failed call leaves the caller's value as it was.
    double box[4] = {7, 7, 7, 7};
    EXPECT_EQ(face.getUVRange(&box[0], &box[1], &box[2], &box[3]), 0);
    EXPECT_EQ(box[0], 7);
    EXPECT_EQ(face.hasFiniteExtent(), 0);
    journal_.lines.clear();
    EXPECT_EQ(face.exportEntity(), 1);
    const std::string self = "1200:" + std::to_string(bare);
    // Compares the whole journal, so a line from any loop, edge or surface would fail the test.
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{self + " begin", self + " end"}));
    EXPECT_EQ(face.isReversedInSkin(), -1) << "no skin above";

    // A face record without surface reference has no ranges.
    CC5GeomPlanarFace empty(BRepWriter::index(plane), nullptr);
    // The plane's own record is read as if it were a face. Finding no surface reference there, the
    // entity gives a null surface and the missing value in place of a range.
    EXPECT_EQ(empty.getSurface(), nullptr);
    EXPECT_TRUE(isGeomMissingValue(empty.getVMax()));
}

TEST_F(TopologyEntities, AFaceKeepsOnlyAWholeBoxOfItsLoop)
{
    BRepWriter brep;
    const int32_t plane = brep.plane();
    const int32_t c0 = brep.pcurve(plane, 0, 0, 1, 0, 1), e0 = brep.edge(c0, 0, 1);
    // A line in space has no (u, v) box: the loop's box is partial.
    const int32_t line = brep.next();
    brep.writer.addRecord(100, line, CgmPayloadWriter().refs({}).float64s({0, 0, 0, 1, 0, 0, 1, 0, 1}));
    const int32_t e1 = brep.edge(line, 0, 1);
    // One edge lies on a parameter curve and one on the space line, so just the first can
    // contribute to the box.
    const int32_t faceTag = brep.face(plane, {brep.loop({{c0, e0}, {line, e1}}, plane)});
    brep.load();
    CC5GeomPlanarFace face(BRepWriter::index(faceTag), nullptr);
    for (int call = 0; call < 2; ++call) {
        const int loopsMade = journal_.made[kEntityLoop];
        double box[4];
        // The return value alone tells that the box is incomplete. The outputs are filled in from
        // the first edge all the same, so a caller must not use them without checking it.
        EXPECT_EQ(face.getUVRange(&box[0], &box[1], &box[2], &box[3]), 0) << call;
        EXPECT_EQ(box[1], 1) << "the box of the edges that had one";
        // A partial box is not stored, unlike the whole one in the test above, so the loop is made
        // anew each time.
        EXPECT_EQ(journal_.made[kEntityLoop], loopsMade + 1) << "each call asks the loop again";
    }
    // The limits that were found are small, yet an incomplete box does not count as a finite
    // extent.
    EXPECT_EQ(face.hasFiniteExtent(), 0);
}

TEST_F(TopologyEntities, ALoopWithoutEdgesHasTheEmptyBoxAndExportsItsHookAlone)
{
    BRepWriter brep;
    const int32_t plane = brep.plane();
    const int32_t loopTag = brep.loop({}, plane);
    brep.load();
    CC5LoopEntity loop(BRepWriter::index(loopTag), nullptr);
    EXPECT_EQ(loop.getEdgeCount(), 0);
    EXPECT_EQ(loop.getEdge(0), nullptr);
    double box[4];
    // Succeeds with minimum above maximum, 1e300 against -1e300. A result of 1 therefore does not
    // mean that the limits enclose anything; callers have to expect the inverted box.
    EXPECT_EQ(loop.getUVBox(&box[0], &box[1], &box[2], &box[3]), 1);
    EXPECT_EQ(box[0], 1e300);
    EXPECT_EQ(box[1], -1e300);
    EXPECT_EQ(box[2], 1e300);
    EXPECT_EQ(box[3], -1e300);
    journal_.lines.clear();
    EXPECT_EQ(loop.exportEntity(), 1);
    const std::string self = "1190:" + std::to_string(loopTag);
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{self + " begin", self + " end"}));
}

// Each case after the first breaks one condition: the extent of one face, the number of faces, or
// the kind of owner.
TEST_F(TopologyEntities, OnlyATripleOfUnboundedPlanesInASurfaceGroupIsAReferencePlaneSkin)
{
    const double big = 1e6;
    const struct {
        const char* what;
        std::vector<double> vMax;  // one face each
        bool underGroup;
        // Serves both as the expected answer of isAxisSystemPlanes and as that of
        // getAxisSystemFrame.
        int planes;
    } cases[] = {
        {"three unbounded planes", {big, big, big}, true, 1},
        {"one of them 1000 high", {big, 1000, big}, true, 0},
        {"two faces", {big, big}, true, 0},
        {"four faces", {big, big, big, big}, true, 0},
        {"three outside a surface group", {big, big, big}, false, 0},
    };
    for (const auto& c : cases) {
        BRepWriter brep;
        const int32_t plane = brep.plane();
        std::vector<int32_t> faces;
        for (double vMax : c.vMax)
            faces.push_back(brep.rectangleFace(plane, -big, big, -big, vMax));
        const int32_t skinTag = brep.skin(faces);
        brep.load();
        // The group borrows the plane's index, since what the skin needs here is an owner of this
        // class.
        CC5SurfaceGroup group(BRepWriter::index(plane), nullptr);
        CC5SkinEntity skin(BRepWriter::index(skinTag), c.underGroup ? &group : nullptr);
        EXPECT_EQ(skin.isAxisSystemPlanes(), c.planes) << c.what;
        journal_.lines.clear();
        EXPECT_EQ(skin.exportEntity(), 1) << c.what;
        int facesExported = 0;
        for (const std::string& line : journal_.lines)
            facesExported += line.compare(0, 5, "1200:") == 0 && line.find("begin") != std::string::npos;
        // A recognised triple exports none of its faces; any other skin exports all of them.
        EXPECT_EQ(facesExported, c.planes ? 0 : static_cast<int>(faces.size())) << c.what;
        double origin[3], x[3], y[3], z[3];
        EXPECT_EQ(skin.getAxisSystemFrame(origin, x, y, z), c.planes) << c.what;
        if (c.planes) {
            EXPECT_EQ(x[0], 1);
            EXPECT_EQ(y[1], 1);
            // The three faces share one plane record, so z comes out equal to y here. The check
            // shows where z is taken from, not that the frame is orthogonal.
            EXPECT_EQ(z[1], 1) << "the second plane's v direction";
        }
        cv5test::forgetCgmDocument();
    }
}

TEST_F(TopologyEntities, SkinsTellTheirFacesSensesAndStopOnCancellation)
{
    BRepWriter brep;
    const int32_t plane = brep.plane();
    const int32_t f0 = brep.rectangleFace(plane, 0, 1, 0, 1);
    const int32_t f1 = brep.rectangleFace(plane, 1, 2, 0, 1);
    const int32_t f2 = brep.rectangleFace(plane, 2, 3, 0, 1);
    // The senses follow the order of the faces, so f1 is the only reversed one.
    const int32_t skinTag = brep.skin({f0, f1, f2}, {1, -1, 1});
    brep.load();
    CC5SkinEntity skin(BRepWriter::index(skinTag), nullptr);
    EXPECT_EQ(skin.isFaceReversed(BRepWriter::index(f1)), 1);
    EXPECT_EQ(skin.isFaceReversed(BRepWriter::index(f0)), 0);
    EXPECT_EQ(skin.isFaceReversed(BRepWriter::index(plane)), -1) << "not one of the skin's faces";
    int senses[3];
    // Gives reversed flags and not the signs of the record: a sense of -1 becomes 1, and a sense
    // of 1 becomes 0.
    skin.getFaceSenses(senses);
    EXPECT_EQ(senses[1], 1);
    EXPECT_EQ(senses[2], 0);
    std::unique_ptr<CC5GeomBoundedSurface> face(skin.getFace(1));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->getType(), 1200);
    EXPECT_EQ(face->isReversedInSkin(), 1);
    // Valid indexes are 0 to 2; one past the end gives null.
    EXPECT_EQ(skin.getFace(3), nullptr);

    // Cancelled while the second face begins: the skin ends its hook and gives 0.
    CC5TraceLog log(3);
    // The hook cancels through the global log, so one must be installed for the walk to notice.
    setTraceLog(&log);
    journal_.cancelAt = BRepWriter::index(f1);
    journal_.lines.clear();
    EXPECT_EQ(skin.exportEntity(), 0);
    // Uninstalled before the ASSERT below, which can leave the function and destroy the local log
    // while it is still global.
    setTraceLog(nullptr);
    const std::string self = "1300:" + std::to_string(skinTag);
    ASSERT_FALSE(journal_.lines.empty());
    // Even a cancelled walk closes the skin it had begun, so begin and end stay paired for the
    // exporter.
    EXPECT_EQ(journal_.lines.back(), self + " end");
    for (const std::string& line : journal_.lines)
        EXPECT_EQ(line.find("1200:" + std::to_string(f2)), std::string::npos) << "no face after the cancel";
}

TEST_F(TopologyEntities, AFaceWithoutKnownColourTakesTheDefaultOfItsOwnersPath)
{
    BRepWriter brep;
    const int32_t plane = brep.plane();
    const int32_t faceTag = brep.rectangleFace(plane, 0, 1, 0, 1);
    const int32_t skinTag = brep.skin({faceTag});
    brep.load();
    // The body and the group borrow the plane's index as well. In this test the class of the
    // skin's owner makes the difference, not its record.
    CC5BodyEntity body(BRepWriter::index(plane), nullptr);
    CC5SurfaceGroup group(BRepWriter::index(plane), nullptr);
    CC5SkinEntity underBody(BRepWriter::index(skinTag), &body);
    CC5SkinEntity underGroup(BRepWriter::index(skinTag), &group);
    CC5SkinEntity alone(BRepWriter::index(skinTag), nullptr);
    // Only the path through a surface group leads to a colour other than white.
    const struct {
        const char* what;
        CC5Entity* skin;
        int rgb[3];
    } cases[] = {
        {"no skin", nullptr, {255, 255, 255}},
        {"a solid's skin", &underBody, {255, 255, 255}},
        {"a surface group's skin", &underGroup, {243, 254, 177}},
        {"a skin without owner", &alone, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        CC5GeomPlanarFace face(BRepWriter::index(faceTag), c.skin);
        int rgb[3] = {1, 2, 3};
        // The face fills in rgb but leaves found alone when it has merely a default to offer. A
        // caller must therefore initialise found itself.
        int found = 7;
        face.getFaceColor(rgb, &found);
        EXPECT_EQ(found, 7) << c.what << ": nothing decided it";
        EXPECT_EQ(std::vector<int>(rgb, rgb + 3), std::vector<int>(c.rgb, c.rgb + 3)) << c.what;
        EXPECT_EQ(face.getLayer(), -1) << c.what;
    }
}

TEST_F(TopologyEntities, OffsetFacesFindTheSurfaceBelowTheirChainOfOffsets)
{
    BRepWriter brep;
    const int32_t plane = brep.plane();
    // Writes one offset surface record. The second reference is the surface being offset, so a
    // list with a single entry makes an offset without a base.
    const auto offset = [&](double d, std::vector<int32_t> refs) {
        const int32_t tag = brep.next();
        CgmPayloadWriter payload = CgmPayloadWriter().refs(refs);
        brep.writer.addRecord(214, tag, cv5test::writeOffsetSurface(payload, d, {0, 0, 0, 0}));
        return tag;
    };
    const int32_t inner = offset(3, {plane, plane});
    // Offsets inner by 2, which in turn offsets the plane by 3. The distances add up along the
    // chain, giving 5 for outer and 3 for inner.
    const int32_t outer = offset(2, {plane, inner});
    // Two offsets of each other, and one without the surface it offsets.
    const int32_t cycleA = brep.peek(2);
    const int32_t cycleB = offset(1, {plane, cycleA});
    // Also confirms that the predicted tag was right; otherwise the two records would not form a
    // cycle.
    EXPECT_EQ(offset(1, {plane, cycleB}), cycleA);
    const int32_t lone = offset(1, {plane});
    const struct {
        int32_t surface;
        bool found;
        double total;
    } cases[] = {{outer, true, 5}, {inner, true, 3}, {cycleA, false, 0}, {lone, false, 0}};
    std::vector<int32_t> faces;
    for (const auto& c : cases)
        faces.push_back(brep.face(c.surface, {}));
    brep.load();
    for (size_t k = 0; k < faces.size(); ++k) {
        CC5GeomFactory factory;
        std::unique_ptr<CC5GeomBoundedSurface> made =
            factory.createBoundedSurface(214, BRepWriter::index(faces[k]), nullptr);
        // Requested with surface code 214, the face reports 1214. The static_cast further down
        // relies on this check.
        ASSERT_EQ(made->getType(), 1214);
        double total = -1;
        std::unique_ptr<CC5GeomSurface> base = static_cast<CC5GeomOffsetFace&>(*made).getBaseSurface(&total);
        // The cycle must end with a null base instead of following the two offsets forever, and
        // the missing base gives null as well.
        EXPECT_EQ(base != nullptr, cases[k].found) << k;
        if (cases[k].found) {
            EXPECT_EQ(base->getType(), 200);
            // The result is the plane itself and not the next offset, so the chain was followed to
            // its end.
            EXPECT_EQ(base->getId(), BRepWriter::index(plane));
            EXPECT_EQ(total, cases[k].total);
        }
    }
}

}  // namespace
