/*
 * Answers queries about the triangles and vertices of a tessellated body from its records. The
 * triangle set and the vertex set are siblings, so each reaches the other's data, and the vertex
 * groups, by searching from the parent's record. Layers take another path, from the parent's tag
 * to a feature object. Nothing found is kept, so repeated queries repeat the search.
 */
#include "reader/entities/c5_mesh_entities.h"

#include <cstddef>

#include "reader/cgr/cgr_current_document.h"
#include "reader/features/part_object_queries.h"
#include "reader/entities/c5_pending_services.h"

namespace {

constexpr int32_t kVertexGroupRecord = 401;
constexpr int32_t kTriangleSetRecord = 404;
constexpr int32_t kVertexSetRecord = 420;

// A set without a parent gives kNullId, which the record searches below receive as their start.
int32_t parentRecord(const CC5Entity& entity)
{
    return entity.getParent() ? entity.getParent()->getId() : kNullId;
}

}  // namespace

int meshSetLayer(const CC5Entity& set)
{
    int32_t tag = set.getParent() ? set.getParent()->getTag() : kNullId;
    if (tag < 0)
        return -1;
    int32_t object = getObjectIdOfCgmTag(tag);
    if (object < 1)
        return 0;
    return getObjectLayer(object);
}

CC5MeshTriangleSetEntity::CC5MeshTriangleSetEntity(int32_t id, CC5Entity* parent) : CC5Entity(id, parent)
{
    createExportEntity();
}

int CC5MeshTriangleSetEntity::getTriangleCount()
{
    return getMeshTriangleSetCount(getId());
}

int CC5MeshTriangleSetEntity::getTriangle(int index, int32_t vertices[3])
{
    return getMeshTriangleVertexIds(getId(), index, vertices);
}

int CC5MeshTriangleSetEntity::getVertex(int index, float xyz[3])
{
    // Triangles refer to points by index only, so the point is read from the body's vertex set.
    // The set is looked up again on each call, which matters when reading many vertices.
    int32_t vertexSet = findCgmRecordRefOfType(kVertexSetRecord, parentRecord(*this));
    return getMeshVertexSetPoint(vertexSet, index, xyz);
}

void CC5MeshTriangleSetEntity::getSolidColor(int rgb[3], bool& found)
{
    // The colour is looked up by tag, whereas the geometry queries use the record id.
    found = findCgrSolidColor(getTag(), rgb) != 0;
}

int CC5MeshTriangleSetEntity::getLayer()
{
    return meshSetLayer(*this);
}

CC5MeshVertexSetEntity::CC5MeshVertexSetEntity(int32_t id, CC5Entity* parent) : CC5Entity(id, parent)
{
    createExportEntity();
}

int CC5MeshVertexSetEntity::getVertex(int index, float xyz[3])
{
    return getMeshVertexSetPoint(getId(), index, xyz);
}

namespace {

// Appends what copy gives for every vertex group of the body object; kNullId
// when it has none.
template <class T>
int32_t gatherVertexGroups(const CC5Entity& set, std::vector<T>& out, int32_t (*copy)(int32_t, std::vector<T>&))
{
    // Clearing first means that a body without groups leaves an empty list, not the caller's old
    // values.
    out.clear();
    std::vector<int32_t> groups;
    if (getCgmRecordRefsOfType(kVertexGroupRecord, parentRecord(set), groups) <= 0)
        return kNullId;
    for (int32_t group : groups) {
        std::vector<T> values;
        copy(group, values);
        // Groups are joined in the order the search gives them, so groups of 3 and 2 values give
        // 5. Flags and indices line up because both are gathered through this same walk.
        out.insert(out.end(), values.begin(), values.end());
    }
    return static_cast<int32_t>(out.size());
}

}  // namespace

int32_t CC5MeshVertexSetEntity::getVertexFlags(std::vector<int16_t>& flags)
{
    return gatherVertexGroups(*this, flags, copyMeshVertexGroupFlags);
}

int32_t CC5MeshVertexSetEntity::getFlagCount()
{
    std::vector<int16_t> flags;
    // Counting gathers the full flag list, so a caller that also needs the flags should call
    // getVertexFlags and use its result.
    return getVertexFlags(flags);
}

int32_t CC5MeshVertexSetEntity::getVertexIds(std::vector<int32_t>& ids)
{
    return gatherVertexGroups(*this, ids, copyMeshVertexGroupIndices);
}

int32_t* CC5MeshVertexSetEntity::getFlaggedVertexIndices(int32_t& count)
{
    std::vector<int16_t> flags;
    if (getVertexFlags(flags) == kNullId) {
        count = kNullId;
        return nullptr;
    }
    std::vector<int32_t> ids;
    getVertexIds(ids);
    // Pairs are formed only as far as both lists reach.
    size_t n = flags.size() < ids.size() ? flags.size() : ids.size();
    // The array is sized for the case that every flag is 1, and never below one element. The
    // caller releases it with delete[], even when count is 0.
    int32_t* flagged = new int32_t[n > 0 ? n : 1];
    count = 0;
    for (size_t i = 0; i < n; ++i) {
        // Flags 1, 0, 1 with indices 7, 8, 9 give 7, 9 and a count of 2. Only the exact value 1
        // selects a vertex.
        if (flags[i] == 1)
            flagged[count++] = ids[i];
    }
    return flagged;
}

bool CC5MeshVertexSetEntity::hasTriangleSets()
{
    return findCgmRecordRefOfType(kTriangleSetRecord, parentRecord(*this)) != kNullId;
}

int CC5MeshVertexSetEntity::getLayer()
{
    return meshSetLayer(*this);
}
