/*
 * Reads real parts of the r14 corpus and compares their drawn scene with their geometry records.
 * The first test goes through the bodies, faces and colour tables of each part, adds everything up
 * in one SceneTotals and compares the sums with fixed numbers at the end. Its central rule is that
 * the i-th surfacic tag belongs to the i-th face of the part bodies, which it checks by colour and
 * by the distance of the vertices from the face's plane. The second test checks for a single part
 * that the drawn points lie on the points the part exports. Both set the reader's import switches
 * before opening a document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "reader/cgm/cgm_planar_surface_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_links.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/cgr/cgr_document.h"
#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/entities/c5_point_entities.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"

namespace {

// Sums over all parts of the corpus, so a wrong total does not say which part caused it. The two
// flags at the end start as true and can only be cleared, so a single bad index or vertex is
// enough.
struct SceneTotals {
    int documents = 0;
    int readOk = 0;
    int bodies = 0, form1 = 0, form2 = 0, openBodies = 0;
    int64_t faces = 0, triangles = 0, strips = 0, fans = 0, vertices = 0, edges = 0, points = 0;
    int headers = 0, items = 0, views = 0, references = 0, instances = 0;
    int64_t faceRecords = 0, faceRuns = 0, edgeRecords = 0, pointRecords = 0;
    int edgeParts = 0;
    int64_t surfacic = 0;
    // surfacic counts all tags; faceTagRecords counts those that lead to a face record and
    // zeroTags those that are 0.
    int64_t colourMatches = 0, faceTagRecords = 0, zeroTags = 0;
    int64_t planeFaces = 0, planeFacesWithin001 = 0;
    double worstPlaneDistance = 0;
    int64_t pointEntries = 0, wireEntries = 0, surfaceGroupEntries = 0;
    bool indicesInside = true, verticesFinite = true;
};

// The record type a surfacic tag has to lead to before it counts as a face in the geometry.
constexpr int32_t kFaceRecordType = 512;

// Flattens the faces of all bodies of kind 0 into one list, in body order and then face order.
// That order is what lets the caller index it with the position of a surfacic tag. If owners is
// given, it receives the body of each face at the same position.
std::vector<const CC5CgrFace*> partBodyFaces(const CC5CgrDocument& document, std::vector<const CC5CgrPartBody*>* owners)
{
    std::vector<const CC5CgrFace*> faces;
    for (int i = 0; i < document.getPartBodyCount(); ++i) {
        const CC5CgrPartBody* body = document.getPartBody(i);
        // Taking in bodies of another kind would shift the positions and pair the following tags
        // with the wrong faces.
        if (body->bodyKind != 0)
            continue;
        for (size_t f = 0; f < body->storedFaceCount(); ++f) {
            faces.push_back(body->getFace(static_cast<int>(f)));
            if (owners)
                owners->push_back(body);
        }
    }
    return faces;
}

// The largest distance of the vertices the face uses from the plane of the record.
double planeDistance(const CC5CgrPartBody& body, const CC5CgrFace& face, int32_t surface)
{
    double o[3], u[3], v[3];
    getPlanarSurfaceOrigin(surface, o);
    getPlanarSurfaceUAxis(surface, u);
    getPlanarSurfaceVAxis(surface, v);
    // The normal is the cross product of the two axes. Dividing by its length below means the axes
    // need not be unit vectors: u = (2, 0, 0) and v = (0, 3, 0) give n = (0, 0, 6), and a vertex
    // 0.5 above the plane gives 3 / 6 = 0.5.
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    double worst = 0;
    // A face may spread its vertices over triangles, strips and fans, so all three lists are
    // measured. A face with no indices gives 0.
    for (auto* list : {&face.triangleIndices, &face.stripIndices, &face.fanIndices})
        for (uint32_t index : *list) {
            const float* p = body.getVertex(static_cast<int>(index));
            const double d = std::fabs((p[0] - o[0]) * n[0] + (p[1] - o[1]) * n[1] + (p[2] - o[2]) * n[2]) / length;
            worst = std::max(worst, d);
        }
    return worst;
}

// Shared reader switches, set once before the first openPartDocument and in force for all the
// parts that follow.
void openAsImport()
{
    setCgrReading(1);
    enableFeatureReading();
    setExportFilterMode(1);
}

TEST(CgrCorpus, R14PartsReadTheirColourDocuments)
{
    const auto parts = cv5test::corpusDocuments("r14", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus at " << cv5test::corpusRoot();
    openAsImport();
    SceneTotals t;
    for (const auto& path : parts) {
        // The part stays alive through the whole loop body, since both the document and the
        // geometry records are read below.
        std::unique_ptr<CC5PartEntity> part(openPartDocument(path.string().c_str(), nullptr));
        ASSERT_TRUE(part) << path;
        CC5CgrDocument* document = nullptr;
        part->getCgrDocument(document);
        ASSERT_NE(document, nullptr) << path;
        ++t.documents;
        EXPECT_EQ(document->getRelease(), 14) << path;
        EXPECT_EQ(document->getReadMode(), 0) << path;
        t.headers += document->getHeaderCount();
        t.items += document->getItemCount();
        t.references += document->getReferenceCount();
        for (int i = 0; i < document->getPartBodyCount(); ++i) {
            const CC5CgrPartBody* body = document->getPartBody(i);
            // Instances, edges and points are counted ahead of the split by kind, so open bodies
            // contribute to them as well.
            if (body->getIsInstance())
                ++t.instances;
            t.edges += static_cast<int64_t>(body->storedEdgeCount());
            t.points += static_cast<int64_t>(body->storedPointCount());
            // An open body adds nothing to the body, vertex, face and view counts. Here each kind
            // except 1 counts as a body, while partBodyFaces takes kind 0 alone; the two face
            // counts agree as long as no third kind occurs.
            if (body->bodyKind == 1) {
                ++t.openBodies;
                continue;
            }
            ++t.bodies;
            if (body->getViewRecord())
                ++t.views;
            t.vertices += static_cast<int64_t>(body->storedVertexCount());
            t.faces += static_cast<int64_t>(body->storedFaceCount());
            for (size_t k = 0; k < body->storedVertexCount(); ++k) {
                const float* v = body->getVertex(static_cast<int>(k));
                if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                    t.verticesFinite = false;
            }
            for (size_t f = 0; f < body->storedFaceCount(); ++f) {
                const CC5CgrFace* face = body->getFace(static_cast<int>(f));
                t.triangles += face->triangleCount;
                t.strips += face->stripCount;
                t.fans += face->fanCount;
                // Indices refer to the vertices of the face's own body, so an index equal to the
                // vertex count is already outside.
                for (auto* list : {&face->triangleIndices, &face->stripIndices, &face->fanIndices})
                    for (uint32_t index : *list)
                        if (index >= body->storedVertexCount())
                            t.indicesInside = false;
            }
        }
        const CC5ColorTables& tables = document->colorStream().colorTables();
        t.faceRecords += static_cast<int64_t>(tables.faceColorRecords.size());
        t.faceRuns += static_cast<int64_t>(tables.faceRunLengths.size());
        t.edgeRecords += static_cast<int64_t>(tables.edgeColorRecords.size());
        // Counts parts that have edge colours at all, however many they hold.
        if (!tables.edgeColorRecords.empty())
            ++t.edgeParts;
        t.pointRecords += static_cast<int64_t>(tables.pointColorRecords.size());
        t.surfacic += static_cast<int64_t>(tables.surfacicTags.size());
        std::vector<const CC5CgrPartBody*> owners;
        const std::vector<const CC5CgrFace*> faces = partBodyFaces(*document, &owners);
        std::map<std::array<int, 3>, int> histogram;
        // There can be more tags than faces, so each access to faces or owners below is guarded by
        // the position.
        for (size_t i = 0; i < tables.surfacicTags.size(); ++i) {
            const int32_t tag = tables.surfacicTags[i];
            const int32_t record = findCgmRecordByTag(tag);
            if (tag == 0)
                ++t.zeroTags;
            if (record != kNullId && getCgmRecordType(record) == kFaceRecordType) {
                ++t.faceTagRecords;
                // The position is tested before the face is used, and the surface type before
                // planeDistance, which reads the surface as a plane.
                if (i < faces.size() && getFirstRefSurfaceType(record) == kCgmTypePlane) {
                    ++t.planeFaces;
                    const double d = planeDistance(*owners[i], *faces[i], getCgmRecordFirstRef(record));
                    t.worstPlaneDistance = std::max(t.worstPlaneDistance, d);
                    // This count is printed for information; the test itself requires no more than
                    // the limit of 0.1 at the end.
                    if (d <= 0.01)
                        ++t.planeFacesWithin001;
                }
            }
            // A tag beyond the last face has no drawn colour to compare with.
            if (i >= faces.size())
                continue;
            // The result can be ignored because a tag without a colour still gets the default
            // written into rgb.
            int rgb[3];
            document->getSolidColor(tag, rgb);
            // The face carries its own colour from the scene, so this compares two separate
            // sources for the same face.
            const int* read = faces[i]->getColor();
            if (rgb[0] == read[0] && rgb[1] == read[1] && rgb[2] == read[2])
                ++t.colourMatches;
            ++histogram[{rgb[0], rgb[1], rgb[2]}];
        }
        // The file name alone may not be unique in the corpus, so a piece of the folder path is
        // checked too.
        if (path.filename() == "MINI USB CONTACT.CATPart" && path.string().find("7a6cc39ec1") != std::string::npos) {
            // The three colours cover 23 + 8 + 2 = 33 faces.
            const std::map<std::array<int, 3>, int> expected = {
                {{255, 231, 158}, 23}, {{211, 214, 211}, 8}, {{227, 233, 237}, 2}};
            EXPECT_EQ(histogram, expected);
        }
        int untouched[3];
        // A failed solid query still writes the default colour 210, 210, 255, so the last
        // component is 255 in spite of the array's name.
        EXPECT_FALSE(document->getSolidColor(0x7FFFFFF0, untouched));
        EXPECT_EQ(untouched[2], 255);
        t.pointEntries += static_cast<int64_t>(tables.pointTags.size());
        // The other kinds of wire tags are left out of the total.
        for (const auto& [tag, kind] : tables.wireTags)
            if (kind == 2)
                ++t.wireEntries;
        t.surfaceGroupEntries += static_cast<int64_t>(tables.surfaceFaceTags.size());
        if (document->read(0) == 1)
            ++t.readOk;
        EXPECT_NE(getReaderError(), kReaderErrorTessellated) << path;
    }
    // The casts give %lld the type it expects, because int64_t is plain long on some platforms.
    std::printf("documents %d bodies %d open %d faces %lld tri %lld strips %lld fans %lld vertices %lld edges %lld "
                "points %lld headers %d items %d views %d refs %d instances %d\n",
                t.documents, t.bodies, t.openBodies, (long long)t.faces, (long long)t.triangles,
                (long long)t.strips, (long long)t.fans, (long long)t.vertices, (long long)t.edges,
                (long long)t.points, t.headers, t.items, t.views, t.references, t.instances);
    std::printf("face records %lld runs %lld edge records %lld in %d parts, point records %lld, surfacic %lld\n",
                (long long)t.faceRecords, (long long)t.faceRuns, (long long)t.edgeRecords, t.edgeParts,
                (long long)t.pointRecords, (long long)t.surfacic);
    std::printf("colours matching their faces %lld, face records %lld, zero tags %lld, plane faces %lld "
                "(%lld within 0.01, worst %.4f)\n",
                (long long)t.colourMatches, (long long)t.faceTagRecords, (long long)t.zeroTags, (long long)t.planeFaces,
                (long long)t.planeFacesWithin001, t.worstPlaneDistance);
    std::printf("mapped: %lld point entries, %lld curve members, %lld surface-group tags\n", (long long)t.pointEntries,
                (long long)t.wireEntries, (long long)t.surfaceGroupEntries);
    EXPECT_EQ(t.documents, t.readOk);
    // Totals of the 211 parts, each reproduced by a reading of the records independent of this one.
    EXPECT_EQ(t.documents, 211);
    EXPECT_EQ(t.bodies, 337);
    EXPECT_EQ(t.openBodies, 24);
    EXPECT_EQ(t.faces, 23681);
    EXPECT_EQ(t.triangles, 46877);
    EXPECT_EQ(t.strips, 41071);
    EXPECT_EQ(t.fans, 12967);
    EXPECT_EQ(t.vertices, 300612);
    EXPECT_EQ(t.edges, 62310);
    EXPECT_EQ(t.points, 40450);
    EXPECT_EQ(t.headers, 1497);
    EXPECT_EQ(t.items, 84);
    EXPECT_EQ(t.views, 10);
    EXPECT_EQ(t.references, 160);
    EXPECT_EQ(t.instances, 0);
    EXPECT_EQ(t.faceRecords, 23691);
    EXPECT_EQ(t.faceRuns, 343);
    EXPECT_EQ(t.edgeRecords, 117);
    EXPECT_EQ(t.edgeParts, 36);
    EXPECT_EQ(t.pointRecords, 6);
    // Each face colour record has exactly one tag; the pairing by position depends on these two
    // lengths being equal.
    EXPECT_EQ(t.surfacic, t.faceRecords);
    // Together with the 10 zero tags this makes up all 23691 tags, so each tag other than 0 leads
    // to a face record, and there are as many of them as drawn faces.
    EXPECT_EQ(t.faceTagRecords, 23681);
    EXPECT_EQ(t.zeroTags, 10);
    EXPECT_EQ(t.planeFaces, 15833);
    EXPECT_EQ(t.pointEntries, 6);
    EXPECT_EQ(t.wireEntries, 5);
    // No face may differ: the colour found through the tag is the colour on the face for all 23681
    // of them.
    EXPECT_EQ(t.colourMatches, t.faces);
    // Bounds the worst vertex of all plane faces, so a pairing that slipped by one face would soon
    // exceed it.
    EXPECT_LT(t.worstPlaneDistance, 0.1);
    EXPECT_TRUE(t.indicesInside);
    EXPECT_TRUE(t.verticesFinite);
}

// The points that schwerpunkt1 draws stand on the points of its point sets,
// which take the colours of their records.
TEST(CgrCorpus, TheDrawnPointsOfAPartStandOnItsPoints)
{
    const auto path = cv5test::corpusRoot() / "r14/_history/7a6cc39ec1/cad/schwerpunkt1.CATPart";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no corpus at " << cv5test::corpusRoot();
    openAsImport();
    std::unique_ptr<CC5PartEntity> part(openPartDocument(path.string().c_str(), nullptr));
    ASSERT_TRUE(part);
    CC5CgrDocument* document = nullptr;
    ASSERT_EQ(part->getCgrDocument(document), 1);
    std::vector<std::array<double, 3>> exported;
    for (int i = 0; i < part->getGroupCount(); ++i) {
        // The group and each child are held by unique_ptr, so they are deleted here and their
        // coordinates have to be copied out before that.
        std::unique_ptr<CC5EntityGroup> group(part->getGroup(i));
        if (!group || group->getType() != kEntityPointGroup)
            continue;
        for (int k = 0; k < group->getChildCount(); ++k) {
            std::unique_ptr<CC5Entity> child(group->createChild(k));
            // The cast pointer borrows from child and is valid for this round of the loop;
            // children that are not points are skipped.
            auto* point = dynamic_cast<CC5PointBaseEntity*>(child.get());
            if (!point)
                continue;
            double xyz[3];
            ASSERT_EQ(point->getCoordinates(xyz), 1);
            exported.push_back({xyz[0], xyz[1], xyz[2]});
            int rgb[3];
            ASSERT_EQ(point->getColor(rgb), 1);
            // White is the colour of the point records in this part, so a default colour would be
            // noticed here.
            EXPECT_EQ((std::array<int, 3>{rgb[0], rgb[1], rgb[2]}), (std::array<int, 3>{255, 255, 255}));
        }
    }
    ASSERT_EQ(exported.size(), 4u);
    int drawn = 0;
    // Bodies of all kinds are searched, because open bodies can hold points too.
    for (int b = 0; b < document->getPartBodyCount(); ++b) {
        const CC5CgrPartBody* body = document->getPartBody(b);
        for (size_t p = 0; p < body->storedPointCount(); ++p) {
            const float* xyz = body->getPoint(static_cast<int>(p))->getXyz();
            // Starts far above any real distance, so a missing match fails the comparison below.
            double nearest = 1e30;
            for (const auto& e : exported)
                nearest = std::min(nearest, std::hypot(xyz[0] - e[0], xyz[1] - e[1], xyz[2] - e[2]));
            // Drawn coordinates are float and exported ones double, so the match needs a
            // tolerance.
            EXPECT_LT(nearest, 1e-4);
            ++drawn;
        }
    }
    // Six drawn points stand on four exported ones, so the match is not one to one. The check runs
    // from drawn to exported and does not require each exported point to be drawn.
    EXPECT_EQ(drawn, 6);
}

}  // namespace
