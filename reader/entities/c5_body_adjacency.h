#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "reader/util/c5_object.h"

class CC5BodyEntity;
class CC5LabelNode;
class CC5LimitNode;
class CC5MFBrpItem;
class CC5MFBrpRecord;

// The faces of one body and how they meet, by record tag: which faces each
// edge bounds, each face's edges and, for naming sections older than version
// 10, each face's neighbours across its edges. The limits of a "Label" are
// checked against it.
class CC5BodyAdjacency : public CC5Object {
public:
    // Reads the body's skins, faces, loops and edges, deleting each entity as
    // soon as it is read; the neighbour lists follow when withNeighbours. A
    // null body gives an empty adjacency that addFace fills.
    CC5BodyAdjacency(CC5BodyEntity* body, bool withNeighbours);

    CC5BodyEntity* getBody() const { return body_; }
    // The face bounded by the edge; a face is listed once per loop edge.
    void addEdgeFace(int32_t edgeTag, int32_t faceTag);
    // A face with its edges of all loops, in loop and edge order.
    void addFace(int32_t faceTag, const std::vector<int32_t>& edgeTags);
    // For each face and each of its edges, every other face on that edge.
    void buildFaceNeighbours();

    const std::vector<int32_t>& getFaces() const { return faces_; }
    const std::vector<int32_t>* findFaceEdges(int32_t faceTag) const;
    const std::vector<int32_t>* findEdgeFaces(int32_t edgeTag) const;
    const std::vector<int32_t>* findFaceNeighbours(int32_t faceTag) const;

    // "AtLeastOneNoSharedIncluded": the limits found on the faces along the
    // edges of the record's face are as many as its edges or as the limits.
    bool matchesAtLeastOneNoShared(const CC5LabelNode& label, const CC5MFBrpRecord& record,
                                   const CC5MFBrpItem& item) const;
    // "AllOrientedIncluded": the limits are found in cyclic order within one
    // turn round the neighbours of the record's face, walked against the
    // list when the face is reversed in its skin or in none.
    bool matchesAllOriented(const CC5LabelNode& label, const CC5MFBrpRecord& record, const CC5MFBrpItem& item) const;
    bool matchesAllOrientedReversed(const CC5LabelNode& label, const CC5MFBrpRecord& record,
                                    const CC5MFBrpItem& item) const;
    // Some neighbour of the record's face has a record the limit names.
    bool neighbourMatchesLimit(const CC5LimitNode* limit, const CC5MFBrpItem& item, const CC5MFBrpRecord& record) const;
    // Some face on an edge of the record's face has a record the limit names;
    // a face without record ends the search with false.
    bool edgeNeighbourMatchesLimit(const CC5LimitNode* limit, const CC5MFBrpRecord& record,
                                   const CC5MFBrpItem& item) const;

private:
    bool matchesInWalkOrder(const CC5LabelNode& label, const CC5MFBrpRecord& record, const CC5MFBrpItem& item,
                            bool backwards) const;

    CC5BodyEntity* body_;  // not owned
    std::map<int32_t, std::vector<int32_t>> edgeFaces_;
    std::vector<int32_t> faces_;
    std::map<int32_t, std::vector<int32_t>> faceEdges_;
    std::map<int32_t, std::vector<int32_t>> faceNeighbours_;
};
