#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "reader/cgr/cgr_current_document.h"
#include "reader/cgr/cgr_document.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"

namespace {

struct SceneTotals {
    int documents = 0;
    int readOk = 0;
    int bodies = 0, form1 = 0, form2 = 0, openBodies = 0;
    int64_t faces = 0, triangles = 0, strips = 0, fans = 0, vertices = 0, edges = 0, points = 0;
    int headers = 0, items = 0, views = 0, references = 0, instances = 0;
    int64_t faceRecords = 0, faceRuns = 0, edgeRecords = 0, pointRecords = 0;
    int edgeParts = 0;
    int64_t surfacic = 0;
    bool indicesInside = true, verticesFinite = true;
};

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
            if (body->getIsInstance())
                ++t.instances;
            t.edges += static_cast<int64_t>(body->storedEdgeCount());
            t.points += static_cast<int64_t>(body->storedPointCount());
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
        if (!tables.edgeColorRecords.empty())
            ++t.edgeParts;
        t.pointRecords += static_cast<int64_t>(tables.pointColorRecords.size());
        t.surfacic += static_cast<int64_t>(tables.surfacicTags.size());
        if (document->read(0) == 1)
            ++t.readOk;
        EXPECT_NE(getReaderError(), kReaderErrorTessellated) << path;
    }
    std::printf("documents %d bodies %d open %d faces %lld tri %lld strips %lld fans %lld vertices %lld edges %lld "
                "points %lld headers %d items %d views %d refs %d instances %d\n",
                t.documents, t.bodies, t.openBodies, (long long)t.faces, (long long)t.triangles,
                (long long)t.strips, (long long)t.fans, (long long)t.vertices, (long long)t.edges,
                (long long)t.points, t.headers, t.items, t.views, t.references, t.instances);
    std::printf("face records %lld runs %lld edge records %lld in %d parts, point records %lld, surfacic %lld\n",
                (long long)t.faceRecords, (long long)t.faceRuns, (long long)t.edgeRecords, t.edgeParts,
                (long long)t.pointRecords, (long long)t.surfacic);
    EXPECT_TRUE(t.indicesInside);
    EXPECT_TRUE(t.verticesFinite);
}

}  // namespace
