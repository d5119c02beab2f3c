/*
 * Turns the member list of a body into nodes that tie each member to its feature, its results and
 * its colour labels, and links such trees into a graph without cycles. The build reads the ids in
 * "_FtrList" and makes a node for each object the container has no node for yet, so the
 * container's registry is shared state that keeps one node per member across trees. A node
 * resolves its feature first, because its flags and labels are read from that feature. Lookups go
 * by feature id through the tree's own nodes, then through its children.
 */
#include "reader/features/c5_feature_tree.h"

#include <cstring>
#include <set>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_catalogs.h"

namespace {

constexpr int kTypeLabelMember = 19;
constexpr int kTypeResult = kTypeSolid;

// A link to a result object (catalog 8, type 10); null for anything else.
CC5Feature* resultLink(const CC5Feature& feature, const char* name)
{
    CC5SectionObject* linked = feature.findLinkedObjectByName(name);
    // Data objects are a different class, so this test must come before the downcast.
    if (!linked || linked->isDataObject())
        return nullptr;
    auto* result = static_cast<CC5Feature*>(linked);
    return result->isOfKind(kCatalogMechMod, kTypeResult) ? result : nullptr;
}

CC5Feature* featureLink(const CC5Feature& feature, const char* name)
{
    CC5SectionObject* linked = feature.findLinkedObjectByName(name);
    return linked && !linked->isDataObject() ? static_cast<CC5Feature*>(linked) : nullptr;
}

// Consulted only by addFeatureNode; build makes nodes for list members of these catalogs too.
bool holdsNoResults(int catalog)
{
    switch (catalog) {
    case kCatalogUdfDesign:
    case kCatalogWireFrame3D:
    case kCatalogRuleBase:
    case kCatalogLiterals:
    case kCatalogMaterial:
    case kCatalogPartSketch:
    case kCatalogWireFrame2D:
        return true;
    default:
        return false;
    }
}

}  // namespace

CC5LabelNode::CC5LabelNode(CC5Feature& member, CC5Feature* owner) : label_(&member), owner_(owner)
{
    // The member carries the colour; the feature of its "Label" link says
    // which faces it names.
    const CC5Feature* naming = featureLink(member, "Label");
    if (!naming)
        return;
    if (const CC5Attribute* strategy = naming->findAttribute("_Strategy"))
        strategy_ = strategy->getReference(0);
    CC5FeatureContainer* container = naming->getContainer();
    if (const CC5Attribute* supports = naming->findAttribute("_Support")) {
        for (int i = 0; i < supports->getIntCount(); ++i) {
            CC5DataObject* location = container ? container->findDataObjectById(supports->getInt(i)) : nullptr;
            // A support that does not resolve ends the whole constructor: with supports 5, 6 and 7
            // and no object 6, only 5 is added, and "_Algo" and "_Limits" are not read. A limit
            // that does not resolve is merely skipped.
            if (!location)
                return;
            location->addToLabelNode(*this);
        }
    }
    naming->getIntAttribute("_Algo", algo_);
    const CC5Attribute* limits = naming->findAttribute("_Limits");
    for (int i = 0; limits && container && i < limits->getIntCount(); ++i) {
        CC5DataObject* object = container->findDataObjectById(limits->getInt(i));
        if (!object)
            continue;
        auto* limit = new CC5LimitNode(object);
        object->addToLimitNode(*limit);
        limits_.append(limit);
        container->registerNode(limit);
    }
}

CC5LabelNode::~CC5LabelNode()
{
    limits_.clear();
}

bool CC5LabelNode::getMeshColor(int rgb[3]) const
{
    return label_ && label_->findMeshColor(rgb, false);
}

bool CC5LabelNode::hasStrategy(const char* text) const
{
    return strategy_ && text && std::strcmp(strategy_, text) == 0;
}

bool CC5LabelNode::hasLimitObject(int32_t id) const
{
    for (const CC5LimitNode* limit : limits_)
        if (limit->getObject() && limit->getObject()->getId() == id)
            return true;
    return false;
}

// A result without a support feature leaves the node with its member only: getFeatureId gives -1,
// and the flags and labels are not filled in.
CC5FeatureNode::CC5FeatureNode(CC5Feature* member) : object_(member)
{
    if (!member)
        return;
    bindResults(member);
    if (!feature_)
        return;
    inactive_ = feature_->findLinkedObjectByName("_MechModInactiveResultOUT") ? 1 : 0;
    active_ = feature_->isBooleanOperation() ? 1 : 0;
    addLabels();
}

void CC5FeatureNode::bindResults(CC5Feature* member)
{
    // Both kinds of member end up as a feature and its result. If result 41 has feature 40 as
    // support, the node gets feature 40 and result 41; if 40 itself is the member, its "ResultOUT"
    // link supplies the result.
    if (member->isOfKind(kCatalogMechMod, kTypeResult)) {
        resultOut_ = member;
        feature_ = member->getSupportFeature();
        if (!feature_) {
            resultOut_ = nullptr;
            return;
        }
        // A result that sits directly in a body stands for itself; bodies are
        // of either body type, as everywhere else.
        if (isBodyFeature(feature_)) {
            feature_ = member;
            resultOut_ = resultLink(*member, "ResultOUT");
        }
    } else {
        feature_ = member;
        resultOut_ = resultLink(*member, "ResultOUT");
    }
    if (feature_ && resultOut_)
        resultIn_ = featureLink(*feature_, "ResultIN");
}

// Needs feature_ to be set, which the constructor checks before calling. A member without a
// "VPMesh" value gets no label.
void CC5FeatureNode::addLabels()
{
    const CC5Attribute* members = feature_->findAttribute("_FtrList");
    CC5FeatureContainer* container = feature_->getContainer();
    for (int i = 0; members && container && i < members->getIntCount(); ++i) {
        CC5Feature* member = container->findObjectById(members->getInt(i));
        if (!member || !member->isOfKind(kCatalogMechMod, kTypeLabelMember) || !member->hasVisuValue("VPMesh"))
            continue;
        auto* label = new CC5LabelNode(*member, feature_);
        labels_.append(label);
        container->registerNode(label);
    }
}

CC5FeatureNode::~CC5FeatureNode()
{
    labels_.clear();
}

int32_t CC5FeatureNode::getObjectId() const
{
    return object_ ? object_->getId() : -1;
}

int32_t CC5FeatureNode::getFeatureId() const
{
    return feature_ ? feature_->getId() : -1;
}

int32_t CC5FeatureNode::getResultInId() const
{
    return resultIn_ ? resultIn_->getId() : -1;
}

CC5SectionObject* CC5FeatureNode::getSecondOperand() const
{
    return feature_ ? feature_->getSecondOperand() : nullptr;
}

CC5FeatureTree::~CC5FeatureTree()
{
    nodes_.clear();
}

// The member must not be null. The container files the node under the member's id, the tree under
// the id of the feature it resolved to.
void CC5FeatureTree::addNode(CC5Feature* member)
{
    auto* node = new CC5FeatureNode(member);
    if (CC5FeatureContainer* container = member->getContainer())
        container->registerFeatureNode(member->getId(), node);
    nodes_.append(node);
    // The first node for a feature id stays in the map. If feature 40 and its result 41 are both
    // members, both nodes are in nodes_, but a lookup of 40 finds the one added first.
    nodeById_.emplace(node->getFeatureId(), node);
}

void CC5FeatureTree::build()
{
    const CC5Attribute* members = root_ ? root_->findAttribute("_FtrList") : nullptr;
    CC5FeatureContainer* container = root_ ? root_->getContainer() : nullptr;
    for (int i = 0; members && container && i < members->getIntCount(); ++i) {
        const int32_t id = members->getInt(i);
        CC5Feature* member = container->findObjectById(id);
        // The check covers all trees of the container, so a member listed by two bodies gets its
        // node in the tree built first.
        if (member && !container->findFeatureNode(id))
            addNode(member);
    }
}

void CC5FeatureTree::addFeatureNode(CC5Feature* feature)
{
    if (!feature || holdsNoResults(feature->getCatalogIndex()))
        return;
    CC5FeatureContainer* container = feature->getContainer();
    if (container && container->findFeatureNode(feature->getId()))
        return;
    addNode(feature);
}

CC5FeatureNode* CC5FeatureTree::findNode(int32_t objectId) const
{
    const auto own = nodeById_.find(objectId);
    if (own != nodeById_.end())
        return own->second;
    if (children_.empty())
        return nullptr;
    // Children close no cycle, but a tree can be reached by many paths (two
    // bodies naming the same operand, or one body naming it twice): each tree
    // is searched once, depth first in child order.
    std::vector<const CC5FeatureTree*> pending(children_.rbegin(), children_.rend());
    std::set<const CC5FeatureTree*> searched{this};
    while (!pending.empty()) {
        const CC5FeatureTree* tree = pending.back();
        pending.pop_back();
        if (!searched.insert(tree).second)
            continue;
        const auto found = tree->nodeById_.find(objectId);
        if (found != tree->nodeById_.end())
            return found->second;
        // Pushed in reverse because the back is taken first: children A and B are stored as B, A,
        // so A and everything below it are searched before B.
        pending.insert(pending.end(), tree->children_.rbegin(), tree->children_.rend());
    }
    return nullptr;
}

// Walks upwards through parents_. A tree counts as lying under itself, which is what makes
// addChild refuse a tree as its own child.
bool CC5FeatureTree::liesUnder(const CC5FeatureTree* tree) const
{
    std::vector<const CC5FeatureTree*> pending{this};
    std::vector<const CC5FeatureTree*> seen;
    while (!pending.empty()) {
        const CC5FeatureTree* cur = pending.back();
        pending.pop_back();
        if (cur == tree)
            return true;
        bool known = false;
        for (const CC5FeatureTree* s : seen)
            known = known || s == cur;
        if (known)
            continue;
        seen.push_back(cur);
        pending.insert(pending.end(), cur->parents_.begin(), cur->parents_.end());
    }
    return false;
}

// Refuses a link that would close a cycle: if B is already a child of A, B.addChild(A) returns
// false. Adding the same child twice is accepted. Both lists must change together, since liesUnder
// reads parents_ and findNode reads children_.
bool CC5FeatureTree::addChild(CC5FeatureTree* tree)
{
    if (!tree || liesUnder(tree))
        return false;
    children_.push_back(tree);
    tree->parents_.push_back(this);
    return true;
}

// The index counts map entries, not positions in "_FtrList". Each call steps from the beginning,
// so getNodes is cheaper for visiting them all.
CC5FeatureNode* CC5FeatureTree::getNode(int i) const
{
    if (i < 0 || i >= getNodeCount())
        return nullptr;
    auto it = nodeById_.begin();
    std::advance(it, i);
    return it->second;
}

std::vector<CC5FeatureNode*> CC5FeatureTree::getNodes() const
{
    std::vector<CC5FeatureNode*> nodes;
    nodes.reserve(nodeById_.size());
    for (const auto& entry : nodeById_)
        nodes.push_back(entry.second);
    return nodes;
}
