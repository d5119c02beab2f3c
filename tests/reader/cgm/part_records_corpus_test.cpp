/*
 * Opens corpus parts and tests the record table as a whole instead of single shapes. For release
 * 14 it first scans the table for order, valid links and complete decoding, then walks the
 * topology from the groups through solids, bodies and skins down to faces, loops and edges,
 * counting as it goes. For later parts it only asks that they open and that their references stay
 * inside the table. The reader's state is global, so a part is released before the next is opened,
 * and both tests reset the state at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reader/cgm/cgm_axis_system_records.h"
#include "reader/cgm/cgm_mesh_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_decoding.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/cgm/cgm_topology_records.h"
#include "reader/storage/container_pipeline.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_identification.h"
#include "reader/util/byte_order.h"
#include "reader/util/null_id.h"
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kBodyType = 513;  // between a solid and its skins

// Summed over all parts; a type with fewer decoded than records in the printed table is normally
// one without a decoder.
struct TypeCount {
    int records = 0;
    int decoded = 0;
};

// Counts visits during the walk, not distinct records: an edge shared by two loops adds two edge
// uses.
struct WalkCount {
    int groups = 0;
    int solids = 0;
    int bodies = 0;
    int skins = 0;
    int faces = 0;
    int loops = 0;
    int edgeUses = 0;
};

// Opens the part as the part document does.
int openPart(const fs::path& path)
{
    resetContainerState();
    int release = 0, extensionOk = 0;
    if (identifyCatiaFile(path.string().c_str(), &release, &extensionOk) != kFileKindPart)
        return -2;
    setDocumentPaths(path.string().c_str(), nullptr);
    return openCatiaFile();
}

bool isRecordIndex(int32_t i)
{
    return i >= 0 && i < getCgmRecordCount();
}

// Returns nothing because ASSERT_GT needs a void function; a failed assertion leaves only this
// function, and the test goes on to the walk.
void checkTable(std::map<int32_t, TypeCount>& histogram)
{
    const int32_t count = getCgmRecordCount();
    // Axis system records stand at the end of the table, outside the tag order. With 100 records
    // and 3 axis systems, records 0 to 96 must be ordered by tag and 97 to 99 must be of the axis
    // system type.
    const int32_t streamRecords = count - getCgmAxisSystemCount();
    ASSERT_GT(streamRecords, 0);
    std::vector<int32_t> groups, bodies;
    int64_t links = 0, backLinks = 0;
    for (int32_t i = 0; i < count; ++i) {
        const CC5CgmRecord* record = getCgmRecord(i);
        if (i > 0 && i < streamRecords) {
            // Equal tags in a row are accepted.
            EXPECT_LE(getCgmRecord(i - 1)->tag, record->tag) << "record " << i << " out of tag order";
        }
        if (i >= streamRecords) {
            EXPECT_EQ(record->type, kCgmTypeAxisSystem);
        }
        for (int32_t ref : record->refs)
            EXPECT_TRUE(isRecordIndex(ref)) << "record " << i << " refers to " << ref;
        for (int32_t referrer : record->referrers)
            EXPECT_TRUE(isRecordIndex(referrer)) << "record " << i << " is referred to by " << referrer;
        // A link is counted once at the record that refers and once at the one referred to. If
        // record 5 refers to 2 and 3, it adds two links, and 2 and 3 add one back link each, so
        // the sums must agree.
        links += record->refCount();
        backLinks += record->referrerCount();
        EXPECT_LE(record->dataOffset, record->length) << "record " << i << " links past its payload";
        // Every type that has a decoder is decoded; the others are left alone.
        const bool decodable = findCgmRecordDecoder(record->type) != nullptr && record->type != 511;
        // Comparing two truth values catches both a missing decoded form and an unexpected one.
        // Type 511 is expected to have none at this point, decoder or not.
        EXPECT_EQ(record->decoded != nullptr, decodable) << "record " << i << " of type " << record->type;
        TypeCount& entry = histogram[record->type];
        ++entry.records;
        entry.decoded += record->decoded != nullptr;
        if (record->type == kCgmTypeGroup)
            groups.push_back(i);
        if (record->type == kCgmTypeMeshBody)
            bodies.push_back(i);
    }
    EXPECT_EQ(links, backLinks);
    // Both lists were collected in rising record order, so the comparison also fixes the order of
    // the reader's lists.
    EXPECT_EQ(cgmTableState().groupList, groups);
    EXPECT_EQ(cgmTableState().bodyList, bodies);
}

// The references of record i that have the type.
std::vector<int32_t> refsOfType(int32_t type, int32_t i)
{
    std::vector<int32_t> refs;
    getCgmRecordRefsOfType(type, i, refs);
    return refs;
}

void walkFace(int32_t face, WalkCount& walk)
{
    ++walk.faces;
    EXPECT_NE(getFaceSense(face), kNullId);
    EXPECT_NE(getFirstRefSurfaceType(face), kNullId) << "face " << face << " without surface";
    for (int32_t loop : refsOfType(kCgmTypeLoop, face)) {
        ++walk.loops;
        std::vector<int32_t> senses;
        // An assertion, because the loop below indexes the senses; on failure the rest of this
        // face is left out and the walk goes on with the next.
        ASSERT_EQ(getLoopEdgeSenses(loop, senses), 0) << "loop " << loop;
        EXPECT_EQ(static_cast<int32_t>(senses.size()), getLoopEdgeCount(loop)) << "loop " << loop;
        for (int32_t k = 0; k < getLoopEdgeCount(loop); ++k) {
            ++walk.edgeUses;
            EXPECT_TRUE(senses[static_cast<size_t>(k)] == 1 || senses[static_cast<size_t>(k)] == -1);
            EXPECT_NE(getLoopCurveType(loop, k), kNullId) << "loop " << loop << " use " << k;
            const int32_t edge = getLoopEdgeRecord(loop, k);
            EXPECT_EQ(getCgmRecordType(edge), 511) << "loop " << loop << " use " << k;
            // Preset to null, so a getter that writes nothing cannot pass off the vertex of an
            // earlier edge.
            int32_t start = kNullId, end = kNullId;
            getEdgeStartVertex(edge, &start);
            getEdgeEndVertex(edge, &end);
            EXPECT_EQ(getCgmRecordType(start), 510);
            EXPECT_EQ(getCgmRecordType(end), 510);
            // Both ends lie on the edge's own curve.
            const int32_t curve = skipParamMaps(getCgmRecordFirstRef(edge));
            double t = 0;
            // Success is any result other than the null id here, unlike the getters that return 0.
            // The parameter itself is not examined.
            EXPECT_NE(getEdgeStartParam(edge, curve, &t), kNullId) << "edge " << edge;
            EXPECT_NE(getEdgeEndParam(edge, curve, &t), kNullId) << "edge " << edge;
        }
    }
}

void walkSkin(int32_t skin, WalkCount& walk)
{
    ++walk.skins;
    std::vector<int32_t> senses;
    EXPECT_EQ(getSkinFaceSenses(skin, senses), 0);
    // The skin keeps one sense per face, so the two counts must match.
    EXPECT_EQ(senses.size(), refsOfType(kCgmTypeFace, skin).size()) << "skin " << skin;
    for (int32_t face : refsOfType(kCgmTypeFace, skin))
        walkFace(face, walk);
}

void walkTopology(WalkCount& walk)
{
    for (int32_t k = 0; k < getCgmGroupCount(); ++k) {
        const int32_t group = getCgmGroupRecord(k);
        ++walk.groups;
        const int32_t kind = classifyCgmGroup(group);
        // Skins hang directly on a surface group, but on a solid group they lie two levels deeper,
        // below solid and body. Groups of any other kind are counted and not entered.
        if (kind == kCgmGroupSurfaces) {
            for (int32_t skin : refsOfType(kCgmTypeSkin, group))
                walkSkin(skin, walk);
        } else if (kind == kCgmGroupSolids) {
            for (int32_t solid : refsOfType(kCgmTypeSolid, group)) {
                ++walk.solids;
                for (int32_t body : refsOfType(kBodyType, solid)) {
                    ++walk.bodies;
                    for (int32_t skin : refsOfType(kCgmTypeSkin, body))
                        walkSkin(skin, walk);
                }
            }
        }
    }
}

TEST(PartRecordsCorpus, EveryRelease14PartBuildsItsRecordTable)
{
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    std::map<int32_t, TypeCount> histogram;
    int parts = 0;
    for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
        // The helpers name only record numbers in their messages; the trace adds the part they
        // belong to.
        SCOPED_TRACE(path.string());
        ASSERT_EQ(openPart(path), 0);
        checkTable(histogram);
        WalkCount walk;
        walkTopology(walk);
        // A part whose groups lead to no face fails, which also catches a walk that silently finds
        // nothing.
        EXPECT_GT(walk.faces, 0);
        std::printf("%-60s records %6d groups %4d solids %3d bodies %3d skins %4d faces %5d loops %5d edge uses %6d\n",
                    fs::relative(path, cv5test::corpusRoot()).string().c_str(), getCgmRecordCount(), walk.groups,
                    walk.solids, walk.bodies, walk.skins, walk.faces, walk.loops, walk.edgeUses);
        releaseGeometryTable();
        ++parts;
    }
    resetContainerState();
    setByteSwapFlag(0);
    // Fails when the folder exists but holds no part, since the loop would then have checked
    // nothing.
    EXPECT_GT(parts, 0);
    std::printf("type  records  decoded\n");
    for (const auto& [type, count] : histogram)
        std::printf("%4d %8d %8d\n", type, count.records, count.decoded);
}

TEST(PartRecordsCorpus, LaterPartsOpenWithinTheirBytes)
{
    // Their geometric streams are laid out differently: whatever is read of them
    // must stay inside the table.
    if (!cv5test::hasCorpusFolder("newer"))
        GTEST_SKIP() << "no corpus of later CATIA V5 documents at " << cv5test::corpusRoot();
    for (const fs::path& path : cv5test::corpusDocuments("newer", {".catpart"})) {
        SCOPED_TRACE(path.string());
        // Not an assertion, so one part that does not open leaves the remaining ones still tested.
        EXPECT_EQ(openPart(path), 0);
        // No demands on order, decoding or topology are made here, and an empty table passes.
        for (int32_t i = 0; i < getCgmRecordCount(); ++i)
            for (int32_t ref : getCgmRecord(i)->refs)
                EXPECT_TRUE(isRecordIndex(ref));
        releaseGeometryTable();
    }
    resetContainerState();
    setByteSwapFlag(0);
}

}  // namespace
