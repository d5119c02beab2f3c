/*
 * Ties the faces of bodies to naming records and gives those records their label features. Bodies
 * are added first, each bringing an adjacency; binding then walks their skins and stores face
 * pointers in the item's records, and label resolution takes the item's records through the
 * feature tree. A candidate label has to pass the name comparison and, when it has limits, the
 * adjacency tests. Colours are looked up through the same records.
 */
#include "reader/entities/c5_name_matcher.h"

#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_name_comparisons.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/c5_mfbrp_records.h"

CC5NameMatcher::CC5NameMatcher(CC5MFBrpItem* item) : item_(item) {}

// The faces go before the skins they point at.
CC5NameMatcher::~CC5NameMatcher()
{
    // Clearing by hand keeps this order even if the members are one day declared in another one.
    faces_.clear();
    skins_.clear();
}

void CC5NameMatcher::addBody(CC5BodyEntity* body, bool withNeighbours)
{
    bodies_.push_back(body);
    addAdjacency(std::make_unique<CC5BodyAdjacency>(body, withNeighbours));
}

void CC5NameMatcher::addAdjacency(std::unique_ptr<CC5BodyAdjacency> adjacency)
{
    adjacencies_.push_back(std::move(adjacency));
}

const CC5BodyAdjacency* CC5NameMatcher::getAdjacency(int i) const
{
    return i >= 0 && i < getAdjacencyCount() ? adjacencies_[static_cast<size_t>(i)].get() : nullptr;
}

void CC5NameMatcher::bindBodies()
{
    if (!item_)
        return;
    // The body list is not emptied, so a second call would make and keep a second set of skins and
    // faces.
    for (CC5BodyEntity* body : bodies_) {
        for (int i = 0; i < body->getSkinCount(); ++i) {
            // Skins and faces are made for this call and owned here. A face without a record dies
            // at the end of its turn, while the skin is kept even if none of its faces was bound.
            std::unique_ptr<CC5SkinEntity> skin(body->getSkin(i));
            if (!skin)
                continue;
            for (int j = 0; j < skin->getFaceCount(); ++j) {
                std::unique_ptr<CC5GeomBoundedSurface> face(skin->getFace(j));
                CC5MFBrpRecord* record = face ? item_->findRecordByPairId(face->getTag()) : nullptr;
                if (!record)
                    continue;
                // The record gets a bare pointer. Moving the unique_ptr into faces_ does not move
                // the face itself, so the pointer holds as long as the matcher keeps its faces.
                record->setBoundEntity(face.get());
                faces_.push_back(std::move(face));
            }
            skins_.push_back(std::move(skin));
        }
    }
}

void CC5NameMatcher::resolveItemLabels(CC5FeatureTree& tree, const CC5MFBrpManager& manager)
{
    if (!item_)
        return;
    for (int i = 0; i < item_->getIdCount(); ++i) {
        CC5MFBrpRecord* record = item_->getLinkedRecord(i);
        if (!record)
            continue;
        const CC5Feature* link = record->getLinkFeatureDescending();
        if (CC5FeatureNode* node = link ? tree.findNode(link->getId()) : nullptr)
            findLabelForRecord(*record, *node, tree);
        // This also runs for records whose link feature is missing or has no node, and comes after
        // the label search.
        record->resolveOwnerFeature(manager);
    }
}

void CC5NameMatcher::findLabelForRecord(CC5MFBrpRecord& record, CC5FeatureNode& node, CC5FeatureTree& tree)
{
    // Only a fit in the given node ends the search. The two lookups below both run, and a feature
    // without a node gives a null that findLabelInNode treats as having no labels.
    if (findLabelInNode(record, &node))
        return;
    if (const CC5Feature* source = record.getFirstSubRecord())
        findLabelInNode(record, tree.findNode(source->getId()));
    if (const CC5Feature* second = record.getSecondLinkFeature())
        findLabelInNode(record, tree.findNode(second->getId()));
}

bool CC5NameMatcher::findLabelInNode(CC5MFBrpRecord& record, CC5FeatureNode* node)
{
    // Three labels are tried in the order 2, 1, 0; a null node starts at -1 and skips the loop.
    for (int i = node ? node->getLabelCount() - 1 : -1; i >= 0; --i) {
        CC5LabelNode* label = node->getLabel(i);
        if (!labelMatchesRecord(*label, record))
            continue;
        if (label->getLimitCount() != 0 && !labelAccepts(*label, record))
            continue;
        // Whether the label was resolved before is not asked, so one label can serve several
        // records.
        record.setLabelFeature(label->getFeature());
        label->setResolved();
        return true;
    }
    return false;
}

bool CC5NameMatcher::labelAccepts(const CC5LabelNode& label, const CC5MFBrpRecord& record) const
{
    const bool noShared = label.hasStrategy("AtLeastOneNoSharedIncluded");
    const bool allOriented = label.hasStrategy("AllOrientedIncluded");
    // With neither of these strategies the limits put no condition on the record.
    if (!noShared && !allOriented)
        return true;
    if (!item_)
        return false;
    for (const std::unique_ptr<CC5BodyAdjacency>& adjacency : adjacencies_) {
        // One body that passes is enough. When both strategies are set only the no-shared test
        // runs, and without adjacencies the label is refused.
        if (noShared ? adjacency->matchesAtLeastOneNoShared(label, record, *item_)
                     : adjacency->matchesAllOriented(label, record, *item_))
            return true;
    }
    return false;
}

bool CC5NameMatcher::getRecordColor(int32_t cellTag, int rgb[3], int& found) const
{
    found = 0;
    for (int i = 0; item_ && i < item_->getIdCount(); ++i) {
        const CC5MFBrpRecord* record = item_->getLinkedRecord(i);
        // Here 0 is the hit: any other result means that the record does not name the cell.
        if (!record || record->findPairId(cellTag) != 0)
            continue;
        // The whole || is the condition, so either colour sets found to 1. The return value is
        // true even when found is 0: the cell has a record but no colour.
        found = record->getLabelMeshColor(rgb) || record->getLinkFeatureMeshColor(rgb) ? 1 : 0;
        return true;
    }
    return false;
}
