/*
 * Stores an edge, its start vertex and a point in one importer under separate record indexes, then
 * asks for them through the edge lookup and the vertex lookup, so that each stored index meets a
 * lookup of the wrong kind as well.
 */
#include <gtest/gtest.h>

#include "host/model/conics.h"
#include "host/model/points.h"
#include "host/model/topology.h"
#include "translator/catia5_import.h"

namespace {

using oxTranslatorCATIA5::catia5Import;
namespace m = oxModelDefn;

// Adapters share edges and vertices through the importer: each lookup finds
// only its own kind under a record index.
TEST(ImporterLookups, EdgesAndVerticesByRecordIndex)
{
    catia5Import importer;
    const double a[3] = {0, 0, 0};
    const double b[3] = {1, 0, 0};
    ox::Reference<m::vertex> start = m::createVertex(a);
    ox::Reference<m::vertex> end = m::createVertex(b);
    ox::Reference<m::cartesian_point> origin = new m::cartesian_point(0.0, 0.0, 0.0);
    ox::Reference<m::edge> edge =
        new m::edge_curve(start, end, new m::line(origin, new m::vector(new m::direction(1.0, 0.0, 0.0), 1.0)), true);
    importer.markProcessedID(10, edge);
    importer.markProcessedID(11, start);
    importer.markProcessedID(12, origin);

    EXPECT_EQ(importer.getProcessedEdge(10), edge);
    EXPECT_EQ(importer.getProcessedVertex(11), start);
    const struct {
        const char* what;
        int32_t id;
    } neither[] = {{"nothing stored", 13}, {"a point", 12}};
    // Both lookups must give an empty reference here: 13 was never stored, and 12 holds an object
    // that is neither an edge nor a vertex, so finding something under the index is not enough.
    for (const auto& c : neither) {
        EXPECT_FALSE(importer.getProcessedEdge(c.id)) << c.what;
        EXPECT_FALSE(importer.getProcessedVertex(c.id)) << c.what;
    }
    EXPECT_FALSE(importer.getProcessedEdge(11)) << "a vertex is no edge";
    EXPECT_FALSE(importer.getProcessedVertex(10)) << "an edge is no vertex";
}

}  // namespace
