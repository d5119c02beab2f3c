#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "reader/entities/c5_body_adjacency.h"
#include "reader/util/c5_object.h"

class CC5BodyEntity;
class CC5FeatureNode;
class CC5FeatureTree;
class CC5GeomBoundedSurface;
class CC5LabelNode;
class CC5MFBrpItem;
class CC5MFBrpManager;
class CC5MFBrpRecord;
class CC5SkinEntity;

// The generic-name resolver of the bodies of one owner tag: binds their
// faces to the naming records of the owner's item and finds, for each
// record, the "Label" feature whose description fits, checking a label's
// limits against the bodies' adjacencies.
class CC5NameMatcher : public CC5Object {
public:
    explicit CC5NameMatcher(CC5MFBrpItem* item);
    CC5NameMatcher(const CC5NameMatcher&) = delete;
    CC5NameMatcher& operator=(const CC5NameMatcher&) = delete;
    ~CC5NameMatcher() override;

    CC5MFBrpItem* getItem() const { return item_; }
    // The body stays the manager's; its adjacency is built now, with face
    // neighbours when the naming section is older than version 10.
    void addBody(CC5BodyEntity* body, bool withNeighbours);
    void addAdjacency(std::unique_ptr<CC5BodyAdjacency> adjacency);
    int getBodyCount() const { return static_cast<int>(bodies_.size()); }
    int getAdjacencyCount() const { return static_cast<int>(adjacencies_.size()); }
    const CC5BodyAdjacency* getAdjacency(int i) const;
    int getSkinCount() const { return static_cast<int>(skins_.size()); }
    int getBoundFaceCount() const { return static_cast<int>(faces_.size()); }

    // Each face of the bodies' skins becomes the bound entity of the item's
    // record that names it; the matcher keeps the skins and those faces.
    void bindBodies();
    // Labels for the item's records whose link feature has a node in the
    // tree, then each record's owner feature.
    void resolveItemLabels(CC5FeatureTree& tree, const CC5MFBrpManager& manager);
    // The node's labels, then those of the first sub-record's feature and of
    // the second link feature (a later fit replaces an earlier one).
    void findLabelForRecord(CC5MFBrpRecord& record, CC5FeatureNode& node, CC5FeatureTree& tree);
    // The last label of the node that fits gives the record its label feature.
    bool findLabelInNode(CC5MFBrpRecord& record, CC5FeatureNode* node);
    bool labelAccepts(const CC5LabelNode& label, const CC5MFBrpRecord& record) const;
    // The colour of the first of the item's records that names the cell: its
    // label's own mesh colour, else its link feature's. False (found 0)
    // when no record names the cell.
    bool getRecordColor(int32_t cellTag, int rgb[3], int& found) const;

private:
    CC5MFBrpItem* item_;
    std::vector<CC5BodyEntity*> bodies_;  // owned by the manager
    std::vector<std::unique_ptr<CC5BodyAdjacency>> adjacencies_;
    std::vector<std::unique_ptr<CC5SkinEntity>> skins_;
    std::vector<std::unique_ptr<CC5GeomBoundedSurface>> faces_;  // under the skins
};
