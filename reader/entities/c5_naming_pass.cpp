/*
 * Runs the naming of a part as a chain of steps that share the naming manager and the part's
 * feature container. Solid bodies are gathered, items are tied to feature nodes, bodies are
 * grouped into matchers by owner tag, their faces are bound to records, and last the feature trees
 * are walked so that the records get their labels. Each step builds on what earlier ones left in
 * the manager, so their order matters. Cell colours are later read back through the matchers.
 */
#include "reader/entities/c5_naming_pass.h"

#include <memory>
#include <set>
#include <vector>

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/cgr/cgr_document.h"
#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_name_matcher.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/entities/c5_solid_entity.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/container_state.h"

namespace {

// Naming sections of this version and later hold no face-neighbour lists.
constexpr int kVersionWithoutNeighbours = 10;
// The first release whose tessellated colours make the pass needless.
constexpr int kFirstReleaseOfTessellatedNames = 10;

// The cast is unchecked, so the isDataObject test is what keeps a data object from being used as a
// feature. Callers handle one null for both a missing object and a data object.
CC5Feature* featureOf(CC5SectionObject* object)
{
    return object && !object->isDataObject() ? static_cast<CC5Feature*>(object) : nullptr;
}

CC5FeatureTree* treeOfBody(const CC5FeatureContainer& container, const CC5Feature& feature)
{
    return container.findFeatureTree(feature.getBodyId());
}

// The manager hands matchers out as plain CC5Object. The unchecked cast relies on only
// CC5NameMatcher objects being registered there, as createNameMatchers does; null stays null.
CC5NameMatcher* matcherOf(CC5Object* object)
{
    return static_cast<CC5NameMatcher*>(object);
}

}  // namespace

void collectSolidBodies(CC5MFBrpManager& manager, CC5PartEntity& part)
{
    for (int g = 0; g < part.getGroupCount(); ++g) {
        std::unique_ptr<CC5EntityGroup> group(part.getGroup(g));
        if (!group || group->getType() != kEntitySolidGroup)
            continue;
        const bool shown = group->getShowState() != 0;
        for (int c = 0; c < group->getChildCount(); ++c) {
            // The child and its group are temporary and die at the end of their turn in the loops;
            // only the bodies taken from them live on in the manager.
            std::unique_ptr<CC5Entity> child(group->createChild(c));
            if (!child || child->getType() != kEntitySolid)
                continue;
            auto& solid = static_cast<CC5SolidEntity&>(*child);
            for (int b = 0; b < solid.getBodyCount(); ++b) {
                CC5BodyEntity* body = solid.getBody(b);
                if (!body)
                    continue;
                body->setParent(nullptr);
                manager.addBodyEntity(body);
                // This is the same grandparent tag by which createNameMatchers groups bodies.
                // Bodies of hidden groups are still added above, only their tags are left out.
                if (shown)
                    manager.addShownBodyTag(getCgmGrandparentTag(body->getId()));
            }
        }
    }
}

void attachItemObjectsToTree(CC5MFBrpManager& manager)
{
    const CC5FeatureContainer* container = getPartContainer();
    for (int i = 0; container && i < manager.getItemCount(); ++i) {
        CC5Feature* feature = featureOf(manager.getItem(i)->getObject());
        CC5FeatureTree* tree = feature ? treeOfBody(*container, *feature) : nullptr;
        // The lookup comes first so that a feature already in the tree does not get a second node.
        if (tree && !tree->findNode(feature->getId()))
            tree->addFeatureNode(feature);
    }
}

void bindItemsToFeatureNodes(CC5MFBrpManager& manager)
{
    const CC5FeatureContainer* container = getPartContainer();
    for (int i = 0; container && i < manager.getItemCount(); ++i) {
        CC5MFBrpItem* item = manager.getItem(i);
        // Features that attachItemObjectsToTree has just given a node can be found here. An item
        // without a node keeps the feature and result it had.
        if (const CC5FeatureNode* node = container->findFeatureNode(item->getObjectId())) {
            item->setFeature(node->getFeature());
            item->setResultIn(node->getResultIn());
        }
    }
    // The passes wait until the loop has gone through all the items, and they run even when there
    // is no part container.
    manager.runRecordPasses();
}

void createNameMatchers(CC5MFBrpManager& manager)
{
    const CC5FeatureContainer* container = getPartContainer();
    const bool withNeighbours = manager.getVersion() < kVersionWithoutNeighbours;
    for (int i = 0; i < manager.getBodyEntityCount(); ++i) {
        auto* body = static_cast<CC5BodyEntity*>(manager.getBodyEntity(i));
        const int32_t ownerTag = getCgmGrandparentTag(body->getId());
        // Bodies can share an owner tag: the first one creates the matcher, and later ones find it
        // here and are only added to it.
        CC5NameMatcher* matcher = matcherOf(manager.findMatcherByTag(ownerTag));
        if (!matcher) {
            CC5MFBrpItem* item = manager.findItemByCellTag(ownerTag);
            CC5SectionObject* object = item ? item->getObject() : nullptr;
            // A body whose tag leads to no item, or to an item without an object, is left out of
            // the matchers.
            if (!object)
                continue;
            CC5Feature* feature = featureOf(object);
            CC5FeatureTree* tree = feature && container ? treeOfBody(*container, *feature) : nullptr;
            // A node is added only when neither the tree of the feature's body nor the container
            // knows the object yet.
            if (tree && !tree->findNode(item->getObjectId()) && !container->findFeatureNode(item->getObjectId()))
                tree->addFeatureNode(feature);
            matcher = new CC5NameMatcher(item);
            // Both keys are needed: resolveFeatureTree looks matchers up by object id, while this
            // function and getCellColor use the owner tag.
            manager.addNameMatcher(item->getObjectId(), ownerTag, matcher);
        }
        matcher->addBody(body, withNeighbours);
    }
}

void bindMatcherBodies(CC5MFBrpManager& manager)
{
    for (int i = 0; i < manager.getNameMatcherCount(); ++i)
        matcherOf(manager.getNameMatcher(i))->bindBodies();
}

namespace {

// Resolves a tree after the trees of its nodes' second operands, over an
// explicit stack. A tree is marked in progress before it waits for another,
// so two bodies that name each other end: the one met again in progress is
// only listed as a child (which the tree refuses when that closes a cycle).
void resolveFeatureTree(CC5MFBrpManager& manager, const CC5FeatureContainer& container, CC5FeatureTree& start)
{
    // The state of one tree on the stack: a copy of its node list taken when it was pushed, the
    // index of the current node, and the tree that this node is waiting for, if any. Nodes added
    // to the tree later are not visited.
    struct Frame {
        CC5FeatureTree* tree;
        std::vector<CC5FeatureNode*> nodes;
        size_t next;
        CC5FeatureTree* waitedFor;
    };
    std::vector<Frame> stack;
    stack.push_back({&start, start.getNodes(), 0, nullptr});
    std::set<const CC5FeatureTree*> inProgress{&start};
    while (!stack.empty()) {
        // The frame is reached by index because the push_back below may reallocate the stack and
        // leave a reference to a frame dangling.
        const size_t top = stack.size() - 1;
        CC5FeatureTree& tree = *stack[top].tree;
        if (stack[top].next >= stack[top].nodes.size()) {
            tree.setResolved();
            inProgress.erase(&tree);
            stack.pop_back();
            continue;
        }
        CC5FeatureNode* node = stack[top].nodes[stack[top].next];
        // The node comes up for the second time, now that the tree it waited for is finished; that
        // tree becomes a child and the operand is not looked up again.
        if (CC5FeatureTree* other = stack[top].waitedFor) {
            stack[top].waitedFor = nullptr;
            tree.addChild(other);
        } else if (node->isActive()) {
            const CC5Feature* operand = featureOf(node->getSecondOperand());
            CC5FeatureTree* other = operand ? treeOfBody(container, *operand) : nullptr;
            if (other && other != &tree) {
                // The insert succeeds only for a tree not yet in progress. If A waits for B and a
                // node of B names A, the insert of A fails, so B lists A as a child and carries on
                // instead of pushing A again.
                if (!other->isResolved() && inProgress.insert(other).second) {
                    // The index is not advanced before the new frame goes on top, so this node is
                    // taken up again once the other tree has been popped.
                    stack[top].waitedFor = other;
                    stack.push_back({other, other->getNodes(), 0, nullptr});
                    continue;
                }
                tree.addChild(other);
            }
        }
        // Inactive nodes get here too; only their second operand is ignored.
        if (CC5Object* matcher = manager.findMatcherByObjectId(node->getObjectId()))
            matcherOf(matcher)->resolveItemLabels(tree, manager);
        ++stack[top].next;
    }
}

}  // namespace

void resolveFeatureNodeNames(CC5MFBrpManager& manager)
{
    const CC5FeatureContainer* container = getPartContainer();
    for (int i = 0; container && i < container->getFeatureTreeCount(); ++i) {
        CC5FeatureTree* tree = container->getFeatureTreeAt(i);
        // A tree may already have been resolved as the operand tree of an earlier one.
        if (!tree->isResolved())
            resolveFeatureTree(manager, *container, *tree);
    }
}

bool isNamingPassSkipped()
{
    // The index runs two ahead of the number compared: 12 gives 10 and goes on to the colour test,
    // 11 gives 9 and the pass runs.
    if (containerState().releaseIndex - 2 < kFirstReleaseOfTessellatedNames)
        return false;
    const CC5CgrDocument* colours = currentCgrDocument();
    const CC5CgrPartBody* first = colours && colours->getPartBodyCount() > 0 ? colours->getPartBody(0) : nullptr;
    return first && first->getVertexCount() != 0;
}

void linkMFBrpRecords(CC5PartEntity* part)
{
    CC5MFBrpManager* manager = getMFBrpManager();
    if (!manager || !part || isNamingPassSkipped())
        return;
    collectSolidBodies(*manager, *part);
    attachItemObjectsToTree(*manager);
    bindItemsToFeatureNodes(*manager);
    createNameMatchers(*manager);
    // Binding walks the bodies a matcher holds at that moment, so it has to wait until
    // createNameMatchers has handed out all of them.
    bindMatcherBodies(*manager);
    resolveFeatureNodeNames(*manager);
}

bool getCellColor(const CC5MFBrpManager& manager, int32_t cellTag, int32_t ownerTag, int rgb[3], int& found)
{
    const CC5NameMatcher* matcher = matcherOf(manager.findMatcherByTag(ownerTag));
    return matcher && matcher->getRecordColor(cellTag, rgb, found);
}

void getMFBrpLinkFlag(int32_t faceTag, int32_t bodyTag, int rgb[3], int* found)
{
    const CC5MFBrpManager* manager = getMFBrpManager();
    // The return value is dropped, so the caller learns the outcome from found alone and should
    // set it beforehand: it stays as it was when there is no manager or no matcher for the tag.
    if (manager && found)
        getCellColor(*manager, faceTag, bodyTag, rgb, *found);
}
