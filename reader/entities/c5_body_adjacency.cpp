/*
 * Builds lookup tables between the faces and edges of a body and uses them to check the limits of
 * a label against the surroundings of a record's face. Tags link the steps: the record's first
 * pair id is the face's key in the tables, and a face found there leads back through the item to a
 * record that a limit can be compared with. The edge-based check needs only the faces added; the
 * oriented checks also need buildFaceNeighbours to have run, and fail without it.
 */
#include "reader/entities/c5_body_adjacency.h"

#include <memory>

#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_loop_entity.h"
#include "reader/entities/c5_name_comparisons.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_mfbrp_records.h"

namespace {

// Null means the key was never entered, which differs from an entry with an empty list.
const std::vector<int32_t>* findIn(const std::map<int32_t, std::vector<int32_t>>& map, int32_t key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// A face is taken as reversed unless it is bound and its skin has it forwards.
bool isBoundFaceReversed(const CC5MFBrpRecord& record)
{
    auto* face = dynamic_cast<CC5GeomBoundedSurface*>(record.getBoundEntity());
    return !face || face->isReversedInSkin() != 0;
}

}  // namespace

CC5BodyAdjacency::CC5BodyAdjacency(CC5BodyEntity* body, bool withNeighbours) : body_(body)
{
    const int skins = body ? body->getSkinCount() : 0;
    for (int i = 0; i < skins; ++i) {
        std::unique_ptr<CC5SkinEntity> skin(body->getSkin(i));
        const int faces = skin ? skin->getFaceCount() : 0;
        for (int j = 0; j < faces; ++j) {
            std::unique_ptr<CC5GeomBoundedSurface> face(skin->getFace(j));
            if (!face)
                continue;
            // A damaged loop or edge record gives no child: its place stays empty.
            std::vector<int32_t> edges;
            for (const std::unique_ptr<CC5LoopEntity>& loop : face->getLoops())
                if (loop)
                    for (const std::unique_ptr<CC5GeomBoundedCurve>& edge : loop->getEdges())
                        if (edge)
                            edges.push_back(edge->getTag());
            addFace(face->getTag(), edges);
        }
    }
    // Comes after the last face, because a face's neighbours may have been added later than the
    // face itself.
    if (withNeighbours)
        buildFaceNeighbours();
}

void CC5BodyAdjacency::addEdgeFace(int32_t edgeTag, int32_t faceTag)
{
    edgeFaces_[edgeTag].push_back(faceTag);
}

// Meant to be called once per face: a second call replaces the face's edge list but lists the face
// again under each edge and in faces_. An edge that occurs twice in edgeTags, as a seam does,
// lists the face twice.
void CC5BodyAdjacency::addFace(int32_t faceTag, const std::vector<int32_t>& edgeTags)
{
    for (int32_t edge : edgeTags)
        addEdgeFace(edge, faceTag);
    faces_.push_back(faceTag);
    faceEdges_[faceTag] = edgeTags;
}

void CC5BodyAdjacency::buildFaceNeighbours()
{
    // The lists are rebuilt from nothing, so this can be run again, and has to be after a further
    // addFace.
    faceNeighbours_.clear();
    for (const auto& entry : faceEdges_) {
        // Creates the entry even when no neighbour follows. Repeats are kept: if face 2 shares two
        // edges with face 1, it stands twice in the list of face 1, in the order of the edges.
        std::vector<int32_t>& neighbours = faceNeighbours_[entry.first];
        for (int32_t edge : entry.second)
            for (int32_t face : edgeFaces_[edge])
                if (face != entry.first)
                    neighbours.push_back(face);
    }
}

const std::vector<int32_t>* CC5BodyAdjacency::findFaceEdges(int32_t faceTag) const
{
    return findIn(faceEdges_, faceTag);
}

const std::vector<int32_t>* CC5BodyAdjacency::findEdgeFaces(int32_t edgeTag) const
{
    return findIn(edgeFaces_, edgeTag);
}

const std::vector<int32_t>* CC5BodyAdjacency::findFaceNeighbours(int32_t faceTag) const
{
    return findIn(faceNeighbours_, faceTag);
}

bool CC5BodyAdjacency::edgeNeighbourMatchesLimit(const CC5LimitNode* limit, const CC5MFBrpRecord& record,
                                                 const CC5MFBrpItem& item) const
{
    const std::vector<int32_t>* edges = findFaceEdges(record.getFirstPairId());
    if (!edges)
        return false;
    for (int32_t edge : *edges) {
        // The result can be dereferenced because addFace enters every edge of a face in edgeFaces_
        // before it stores the face's edge list. The face itself is among the faces visited.
        for (int32_t face : *findEdgeFaces(edge)) {
            const CC5MFBrpRecord* other = item.findRecordByPairId(face);
            if (!other)
                return false;
            if (limitMatchesRecord(limit, other))
                return true;
        }
    }
    return false;
}

bool CC5BodyAdjacency::neighbourMatchesLimit(const CC5LimitNode* limit, const CC5MFBrpItem& item,
                                             const CC5MFBrpRecord& record) const
{
    const std::vector<int32_t>* neighbours = findFaceNeighbours(record.getFirstPairId());
    if (!neighbours)
        return false;
    for (int32_t face : *neighbours)
        if (limitMatchesRecord(limit, item.findRecordByPairId(face)))
            return true;
    return false;
}

bool CC5BodyAdjacency::matchesAtLeastOneNoShared(const CC5LabelNode& label, const CC5MFBrpRecord& record,
                                                 const CC5MFBrpItem& item) const
{
    const int32_t own = record.getFirstPairId();
    const std::vector<int32_t>* edges = findFaceEdges(own);
    if (!edges || edges->empty())
        return false;
    // Counts limits, not edges: a limit adds one at most, however many faces match it.
    size_t found = 0;
    for (int k = 0; k < label.getLimitCount(); ++k) {
        const CC5LimitNode* limit = label.getLimit(k);
        if (!limit)
            return false;
        bool hit = false;
        for (size_t e = 0; e < edges->size() && !hit; ++e) {
            for (int32_t face : *findEdgeFaces((*edges)[e])) {
                const CC5MFBrpRecord* other = item.findRecordByPairId(face);
                if (!other)
                    return false;
                // The face's own record may satisfy the limit directly. If another face carries a
                // record equal to this one, the limit is also sought one step further, on the
                // faces around that other face.
                hit = limitMatchesRecord(limit, other) ||
                      (face != own && recordsEqual(other, &record) && edgeNeighbourMatchesLimit(limit, *other, item));
                if (hit)
                    break;
            }
        }
        found += hit ? 1 : 0;
    }
    // With 2 edges and 3 limits, two limits found are enough; with 4 edges and 3 limits, all three
    // are needed. A label without limits matches once the face has edges.
    return found == edges->size() || found == static_cast<size_t>(label.getLimitCount());
}

bool CC5BodyAdjacency::matchesAllOriented(const CC5LabelNode& label, const CC5MFBrpRecord& record,
                                          const CC5MFBrpItem& item) const
{
    if (isBoundFaceReversed(record))
        return matchesAllOrientedReversed(label, record, item);
    return matchesInWalkOrder(label, record, item, false);
}

bool CC5BodyAdjacency::matchesAllOrientedReversed(const CC5LabelNode& label, const CC5MFBrpRecord& record,
                                                  const CC5MFBrpItem& item) const
{
    return matchesInWalkOrder(label, record, item, true);
}

// The neighbour list is walked round and round: a position counter counts
// the entries taken since the list's head (an entry without record twice)
// and the walk starts again at the head when the counter reaches the list's
// length. Each limit is searched from where the last one was found; the
// positions found must go once round, in order.
bool CC5BodyAdjacency::matchesInWalkOrder(const CC5LabelNode& label, const CC5MFBrpRecord& record,
                                          const CC5MFBrpItem& item, bool backwards) const
{
    const int32_t own = record.getFirstPairId();
    const std::vector<int32_t>* neighbours = findFaceNeighbours(own);
    const int limits = label.getLimitCount();
    if (!neighbours || neighbours->empty() || limits == 0)
        return false;
    const size_t length = neighbours->size();
    const auto span = static_cast<int64_t>(length);
    // taken is the index into the list, counter the position compared with its length. They part
    // as soon as an entry has no record, and both carry over from one limit to the next.
    size_t taken = 0;
    int64_t counter = 0;
    std::vector<int64_t> positions;
    for (int k = 0; k < limits; ++k) {
        const CC5LimitNode* limit = label.getLimit(k);
        if (!limit)
            return false;
        const int64_t start = counter;
        bool found = false;
        // Every turn from the head takes the same positions, so the start
        // comes round again within two turns.
        for (size_t step = 0; step <= 2 * length + 1 && !found; ++step) {
            // Happens when the counter steps over the length: with three neighbours and no record
            // for the last, it goes from 2 to 4 and never equals 3.
            if (taken >= length)
                return false;  // past the end without starting again
            // Backwards reads from the tail, so with 4 neighbours the first entry taken is index
            // 3; the counter rises in both directions.
            const int32_t face = (*neighbours)[backwards ? length - 1 - taken : taken];
            ++taken;
            const CC5MFBrpRecord* other = item.findRecordByPairId(face);
            counter += other ? 1 : 2;
            // Tested before the match, so the entry that satisfied the previous limit cannot
            // satisfy this one after a full turn. A start of 0 has its own test at the end of the
            // turn.
            if (start != 0 && counter == start)
                return false;  // back where this search began
            found = other && face != own &&
                    (limitMatchesRecord(limit, other) ||
                     (recordsEqual(other, &record) && neighbourMatchesLimit(limit, item, *other)));
            // Recorded before the reset below, so a match on the last entry keeps the list's
            // length as its position instead of 0.
            if (found)
                positions.push_back(counter);
            if (counter == span) {
                counter = 0, taken = 0;
                if (!found && start == 0)
                    return false;  // a whole turn from the head
            }
        }
        if (!found)
            return false;
    }
    // There is at least one position here, since limits is not 0 and each limit either added one
    // or ended the method.
    const int64_t first = positions.front();
    bool secondHalf = false;
    int64_t previous = first;
    for (size_t k = 1; k < positions.size(); ++k) {
        const int64_t q = positions[k];
        // Positions may rise from the first, drop once to the first or below, and then rise again
        // without passing it. With neighbours A, B, C and limits matching B, C, A the positions
        // are 2, 3, 1 and pass; the order B, A, C gives 2, 1, 3 and fails, as 3 lies beyond the
        // first position in the second turn.
        if (!secondHalf && q > first) {
            if (q < previous)
                return false;
        } else if (!secondHalf) {
            secondHalf = true;
        } else if (q > first || q < previous) {
            return false;
        }
        previous = q;
    }
    return true;
}
