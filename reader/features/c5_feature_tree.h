#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "reader/util/c5_object.h"
#include "reader/util/ptr_vector.h"

class CC5DataObject;
class CC5Feature;
class CC5SectionObject;

// The "_Limits" data object of a label with the location objects under it.
class CC5LimitNode : public CC5Object {
public:
    explicit CC5LimitNode(CC5DataObject* object) : object_(object) {}

    CC5DataObject* getObject() const { return object_; }
    void addLocation(CC5DataObject* location) { locations_.append(location); }
    int getLocationCount() const { return static_cast<int>(locations_.count()); }
    CC5DataObject* getLocation(int i) const { return locations_[static_cast<size_t>(i)]; }

private:
    CC5DataObject* object_;
    CUtTPtrVector<CC5DataObject*> locations_;  // not owned
};

// A "Label" member of a feature's "_FtrList" (catalog 8, type 19, with a
// "VPMesh" colour): the label feature that names faces of the feature's
// result, with its support locations, strategy, algorithm and limits.
class CC5LabelNode : public CC5Object {
public:
    // Reads the member's "Label" link and, through it, the label's attributes.
    CC5LabelNode(CC5Feature& member, CC5Feature* owner);
    CC5LabelNode(const CC5LabelNode&) = delete;
    CC5LabelNode& operator=(const CC5LabelNode&) = delete;
    ~CC5LabelNode() override;

    CC5Feature* getFeature() const { return label_; }
    CC5Feature* getOwnerFeature() const { return owner_; }
    bool getMeshColor(int rgb[3]) const;
    void setResolved() { resolved_ = 1; }
    bool isResolved() const { return resolved_ != 0; }
    bool hasStrategy(const char* text) const;
    const char* getStrategy() const { return strategy_; }
    int32_t getAlgo() const { return algo_; }
    void addSupport(CC5DataObject* location) { supports_.append(location); }
    int getSupportCount() const { return static_cast<int>(supports_.count()); }
    CC5DataObject* getSupport(int i) const { return supports_[static_cast<size_t>(i)]; }
    int getLimitCount() const { return static_cast<int>(limits_.count()); }
    CC5LimitNode* getLimit(int i) const { return limits_[static_cast<size_t>(i)]; }
    bool hasLimitObject(int32_t id) const;

private:
    CC5Feature* label_ = nullptr;
    CUtTPtrVector<CC5DataObject*> supports_;  // not owned
    CUtTPtrVector<CC5LimitNode*> limits_;     // owned
    uint8_t resolved_ = 0;
    CC5Feature* owner_;
    const char* strategy_ = nullptr;  // interned
    int32_t algo_ = 0;
};

// One member of a body's "_FtrList": the feature it stands for, the B-rep
// results ("ResultOUT", "ResultIN") and the label nodes of its faces.
class CC5FeatureNode : public CC5Object {
public:
    explicit CC5FeatureNode(CC5Feature* member);
    CC5FeatureNode(const CC5FeatureNode&) = delete;
    CC5FeatureNode& operator=(const CC5FeatureNode&) = delete;
    ~CC5FeatureNode() override;

    CC5Feature* getObject() const { return object_; }
    CC5Feature* getFeature() const { return feature_; }
    CC5Feature* getResultOut() const { return resultOut_; }
    CC5Feature* getResultIn() const { return resultIn_; }
    int32_t getObjectId() const;
    int32_t getFeatureId() const;   // -1 without feature
    int32_t getResultInId() const;  // -1 without "ResultIN"
    CC5SectionObject* getSecondOperand() const;
    bool isActive() const { return active_ != 0; }
    bool isInactive() const { return inactive_ != 0; }
    int getLabelCount() const { return static_cast<int>(labels_.count()); }
    CC5LabelNode* getLabel(int i) const { return labels_[static_cast<size_t>(i)]; }

private:
    void bindResults(CC5Feature* member);
    void addLabels();

    CC5Feature* object_;
    CC5Feature* feature_ = nullptr;
    CC5Feature* resultOut_ = nullptr;
    CC5Feature* resultIn_ = nullptr;
    CUtTPtrVector<CC5LabelNode*> labels_;  // owned
    uint8_t inactive_ = 0;
    uint8_t active_ = 0;
};

// The index of one body of a part section: the features listed in the body's
// "_FtrList" with the results they produced. The container owns every tree,
// also those that another tree lists as its children.
class CC5FeatureTree : public CC5Object {
public:
    CC5FeatureTree() = default;
    explicit CC5FeatureTree(CC5Feature* root) : root_(root) {}
    CC5FeatureTree(const CC5FeatureTree&) = delete;
    CC5FeatureTree& operator=(const CC5FeatureTree&) = delete;
    ~CC5FeatureTree() override;

    CC5Feature* getRoot() const { return root_; }
    // A node for each member of the root's "_FtrList" that the container has
    // no node for yet.
    void build();
    // A node for one feature, unless its catalog holds no results or the
    // container has a node for it already.
    void addFeatureNode(CC5Feature* feature);
    // This tree's node of the feature id, else the first one of the child trees.
    CC5FeatureNode* findNode(int32_t objectId) const;
    // Refuses null, the tree itself and the trees it already lies under.
    bool addChild(CC5FeatureTree* tree);
    int getChildCount() const { return static_cast<int>(children_.size()); }
    int getNodeCount() const { return static_cast<int>(nodes_.count()); }
    // The nodes in ascending feature-id order (build order among equal ids).
    CC5FeatureNode* getNode(int i) const;
    // All of them in that order, in one pass (getNode steps to its index).
    std::vector<CC5FeatureNode*> getNodes() const;
    bool isResolved() const { return resolved_ != 0; }
    void setResolved() { resolved_ = 1; }

private:
    void addNode(CC5Feature* member);
    bool liesUnder(const CC5FeatureTree* tree) const;

    CC5Feature* root_ = nullptr;
    CUtTPtrVector<CC5FeatureNode*> nodes_;  // owned
    std::vector<CC5FeatureTree*> children_;  // owned by the container
    std::vector<CC5FeatureTree*> parents_;
    uint8_t resolved_ = 0;
    std::multimap<int32_t, CC5FeatureNode*> nodeById_;
};
