// Searches up a feature's parent ids for the colour, layer, owning body and
// show state that geometry inherits from the feature that made it, its
// support, or the body or geometrical set around it.
//
// Parent ids come from the file, so every walk ends: the single-path walks
// keep the set of features they have stood on, the searches that copy their
// visited list along each path share a step budget (a lattice of parents has
// exponentially many paths), and the plain recursive searches ask each
// feature once.

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_catalogs.h"

namespace {

// A parent id that CATIA writes for the projected geometry of some features;
// the owning body is never looked for through it.
constexpr int32_t kSkippedParentId = 2498;
// Loaded into rgb before a feature's own mesh colour is asked for, so each feature climbed to
// starts again from this value.
constexpr int kDefaultColor[3] = {210, 210, 255};
// Calls of one colour or layer search along all its paths together.
constexpr int64_t kInheritanceStepLimit = 100000;

bool contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The two passes of a colour or layer search over a feature's parents: each
// parent not yet on the path is asked first (meeting one again ends the
// search), then the search climbs each parent in turn, every climb with its
// own copy of the path so that sibling branches do not block one another.
template <typename AskParent, typename ClimbParent>
bool searchParentPaths(const CC5Feature& feature, std::vector<int32_t>& visited, AskParent askParent,
                       ClimbParent climbParent)
{
    // The start feature goes on the path first, so a parent chain that leads back to it ends the
    // search. Callers normally pass an empty list; each climb passes one that is already filled.
    if (visited.empty())
        visited.push_back(feature.getId());
    for (int i = 0; i < feature.getParentCount(); ++i) {
        const CC5Feature* parent = feature.findFeatureInContainer(feature.getParentId(i));
        if (!parent)
            continue;
        // This gives up on the whole feature, not just on this parent: the remaining parents are
        // not asked and the climbing pass is not reached. A feature that lists parent 7 twice ends
        // here on the second 7.
        if (contains(visited, parent->getId()))
            return false;
        visited.push_back(parent->getId());
        if (askParent(*parent))
            return true;
    }
    for (int i = 0; i < feature.getParentCount(); ++i) {
        const CC5Feature* parent = feature.findFeatureInContainer(feature.getParentId(i));
        if (!parent)
            continue;
        // The copy already holds all resolved parents of this feature. With parents 2 and 3 of
        // feature 1, both climbs start from {1, 2, 3}; if 2 also has 3 as a parent, the climb
        // through 2 stops there, while 3 still gets its own climb.
        std::vector<int32_t> path = visited;
        if (climbParent(*parent, path))
            return true;
    }
    return false;
}

bool listsParent(const CC5Feature& feature, int32_t id)
{
    for (int i = 0; i < feature.getParentCount(); ++i)
        if (feature.getParentId(i) == id)
            return true;
    return false;
}

// In both support shapes, this one and the triple below, the support is the second parent, index
// 1.
bool hasSupportPair(const CC5Feature& feature)
{
    const int kind = feature.getFlagsKind();
    return (kind == 5 || kind == 6) && feature.getParentCount() == 2;
}

bool hasSupportTriple(const CC5Feature& feature)
{
    return feature.getFlagsKind() == 13 && feature.getParentCount() > 2;
}

// Searches depth first in parent order and returns the first body or set found, or 0 for none. The
// start feature itself is not tested. The visited set is shared by the whole recursion, so a
// feature reached by two paths is expanded once. The loop advances i by hand because the
// mutual-parent case restarts it on another feature.
int32_t owningBodyFrom(const CC5Feature* cur, std::set<int32_t>& visited, int depth)
{
    if (!visited.insert(cur->getId()).second || depth >= CC5Feature::kParentDepthLimit)
        return 0;
    for (int i = 0; i < cur->getParentCount();) {
        const int32_t p = cur->getParentId(i);
        const CC5Feature* parent = p == kSkippedParentId ? nullptr : cur->findFeatureInContainer(p);
        if (!parent) {
            ++i;
            continue;
        }
        if (listsParent(*parent, cur->getId())) {
            // Mutual parents: the walk goes on from the last one only.
            if (i != cur->getParentCount() - 1) {
                ++i;
                continue;
            }
            // This step moves cur in place and so bypasses the check at the top of the function.
            // Without the insertion, two features that are each other's last parent would swap
            // places forever.
            if (!visited.insert(parent->getId()).second)
                return 0;
            cur = parent;
            i = 0;
            continue;
        }
        ++i;
        if (parent->getId() == cur->getId())
            continue;
        if (isBodyOrSetFeature(parent))
            return parent->getId();
        // A parent's ancestors are searched before the next parent is looked at, so a body far up
        // the first parent wins over a body that is itself the second parent.
        if (const int32_t body = owningBodyFrom(parent, visited, depth + 1))
            return body;
    }
    return 0;
}

}  // namespace

int32_t CC5Feature::findOwningBody() const
{
    std::set<int32_t> visited;
    return owningBodyFrom(this, visited, 0);
}

// Here "no body" is -1, while findOwningBody reports it as 0; callers must not mix the two.
int32_t CC5Feature::getBodyId() const
{
    if (isBodyFeature(this))
        return id_;
    const int32_t body = findOwningBody();
    return body == 0 ? -1 : body;
}

// Narrower than getBodyId: a feature of the other body type gives -1 here, and no parent is
// searched.
int32_t CC5Feature::getBodyIdIfBody() const
{
    return isOfKind(kCatalogMechMod, kTypeMechanicalTool) ? id_ : -1;
}

// Steps to the second parent as long as the current feature has a support pair or triple and that
// parent resolves, then returns the first parent of the feature where it stopped. If feature 1 is
// of kind 5 with parents 10 and 20, and 20 is a plain feature with parent 30, the result is 30.
// Null when the walk meets a feature again or the last one has no resolvable first parent.
CC5Feature* CC5Feature::getSupportFeature() const
{
    std::set<int32_t> visited;
    const CC5Feature* cur = this;
    for (;;) {
        if (!visited.insert(cur->getId()).second)
            return nullptr;
        const CC5Feature* next = nullptr;
        if (hasSupportPair(*cur) || (cur->getFlagsKind() == 13 && cur->getParentCount() >= 3))
            next = cur->findFeatureInContainer(cur->getParentId(1));
        if (!next)
            return cur->getParentCount() > 0 ? cur->findFeatureInContainer(cur->getParentId(0)) : nullptr;
        cur = next;
    }
}

// Unlike getSupportFeature, a pair gives its second parent itself, without walking on. A triple
// gives the support of its second parent, even when that is null; the first parent is the fallback
// only when the second does not resolve.
CC5Feature* CC5Feature::getGeometricSupport() const
{
    if (hasSupportPair(*this)) {
        if (CC5Feature* second = findFeatureInContainer(getParentId(1)))
            return second;
    } else if (hasSupportTriple(*this)) {
        if (const CC5Feature* second = findFeatureInContainer(getParentId(1)))
            return second->getSupportFeature();
    }
    return getParentCount() > 0 ? findFeatureInContainer(getParentId(0)) : nullptr;
}

// Only a geometrical set ends this walk with an id; other body types are walked past. The result
// is -1 when the supports run out or come back to a feature already met.
int32_t CC5Feature::findBodyThroughSupports() const
{
    std::set<int32_t> visited{id_};
    for (const CC5Feature* cur = getSupportFeature(); cur; cur = cur->getSupportFeature()) {
        if (cur->isOfKind(kCatalogMechMod, kTypeGeometricalSet))
            return cur->getId();
        if (!visited.insert(cur->getId()).second)
            return -1;
    }
    return -1;
}

// A body hidden by "VisuOnOff" 0 lends what its visible ancestor body holds.
const CC5Feature* CC5Feature::visibleStandIn(const CC5Feature* parent) const
{
    const int32_t type = parent->getTypeIndex();
    if ((type != kTypeMechanicalTool && type != kTypeHybridBody) || parent->getVisuOnOff() != 0 || !container_)
        return parent;
    // With no visible body on the recorded path the hidden body stands for itself, so the result
    // is never null.
    const int32_t ancestor = container_->findVisibleAncestorBody(parent->getId());
    const CC5Feature* visible = ancestor == -1 ? nullptr : findFeatureInContainer(ancestor);
    return visible ? visible : parent;
}

// The visited list is taken by value, so the search leaves the caller's list alone, and each call
// starts with a fresh step budget.
bool CC5Feature::findInheritedColor(int rgb[3], int& found, std::vector<int32_t> visited) const
{
    int64_t steps = 0;
    return findInheritedColorBounded(rgb, found, visited, steps);
}

bool CC5Feature::findInheritedColorBounded(int rgb[3], int& found, std::vector<int32_t>& visited, int64_t& steps) const
{
    if (found)
        return true;
    std::copy(kDefaultColor, kDefaultColor + 3, rgb);
    if (findMeshColor(rgb, false)) {
        found = 1;
        return true;
    }
    // The counter is shared by reference between all branches, so once it passes 100000 every
    // remaining climb stops after asking its own feature. The path length is limited as well,
    // which bounds the recursion.
    if (++steps > kInheritanceStepLimit || visited.size() > static_cast<size_t>(kParentDepthLimit))
        return false;
    return searchParentPaths(
        *this, visited,
        [&](const CC5Feature& parent) {
            if (!visibleStandIn(&parent)->findMeshColor(rgb, false))
                return false;
            found = 1;
            return true;
        },
        [&](const CC5Feature& parent, std::vector<int32_t>& path) {
            return parent.findInheritedColorBounded(rgb, found, path, steps);
        });
}

bool CC5Feature::findInheritedLayer(int& layer, int& found, std::vector<int32_t> visited) const
{
    int64_t steps = 0;
    return findInheritedLayerBounded(layer, found, visited, steps);
}

// A feature without parents fails at once, with layer unchanged; its own layer is not consulted.
bool CC5Feature::findInheritedLayerBounded(int& layer, int& found, std::vector<int32_t>& visited, int64_t& steps) const
{
    if (getParentCount() == 0 || ++steps > kInheritanceStepLimit || visited.size() > static_cast<size_t>(kParentDepthLimit))
        return false;
    return searchParentPaths(
        *this, visited,
        [&](const CC5Feature& parent) {
            const int32_t type = parent.getTypeIndex();
            if (type == kTypeMechanicalTool || type == kTypeHybridBody) {
                visibleStandIn(&parent)->getLayer(layer);
                found = 1;
                return true;
            }
            // A geometrical set ends the search with true but does not set found, and the layer is
            // then read from the feature whose parent the set is, not from the set.
            if (type == kTypeGeometricalSet) {
                getLayerStrict(layer);
                return true;
            }
            return false;
        },
        [&](const CC5Feature& parent, std::vector<int32_t>& path) {
            return parent.findInheritedLayerBounded(layer, found, path, steps);
        });
}

// Follows a single path upwards and treats the main tool as a border: the walk neither starts at
// it nor steps onto it, so its colour is not inherited. Without a main tool there is no such
// border.
bool CC5Feature::findMeshColorUpwards(int rgb[3]) const
{
    const CC5SectionObject* mainTool = container_ ? container_->getMainTool() : nullptr;
    auto isMainTool = [mainTool](const CC5Feature* feature) { return mainTool && mainTool->getId() == feature->getId(); };
    if (isMainTool(this))
        return false;
    std::set<int32_t> visited;
    const CC5Feature* cur = this;
    for (;;) {
        if (!visited.insert(cur->getId()).second)
            return false;
        // The order of the questions sets the priority: an own "VPMesh" colour, then the support's
        // colour, then any other mesh colour of the feature.
        if (cur->hasVisuValue("VPMesh") && cur->findMeshColor(rgb, false))
            return true;
        const bool triple = hasSupportTriple(*cur) || (cur->getFlagsKind() == 5 && cur->getParentCount() > 2);
        if (triple) {
            const CC5Feature* support = cur->findFeatureInContainer(cur->getParentId(1));
            if (support && support->isOfKind(kCatalogPartDesign, kTypeGenerativeTool))
                support = support->getSupportFeature();
            if (support && support->findMeshColor(rgb, false))
                return true;
        }
        if (cur->findMeshColor(rgb, false))
            return true;
        const CC5Feature* next = nullptr;
        // The first parent that resolves is the next step. A kind 13 triple starts at index 1, its
        // support; a kind 5 feature with more than two parents still climbs from index 0, although
        // its support was asked above.
        for (int i = hasSupportTriple(*cur) ? 1 : 0; i < cur->getParentCount() && !next; ++i)
            next = cur->findFeatureInContainer(cur->getParentId(i));
        if (!next)
            return false;
        // A hidden body without a mesh value of its own is replaced by the body whose tree has a
        // node for it. That may lead back down, which the visited set catches.
        if (next->getTypeIndex() == kTypeMechanicalTool && !next->hasVisuValue("VPMesh") && next->getVisuOnOff() == 0 &&
            container_)
            next = container_->findTreeFeatureContaining(next);
        if (!next || isMainTool(next))
            return false;
        cur = next;
    }
}

// Tries three sources in turn: the first member of "_FtrList", the feature's own display values,
// then its parents.
bool CC5Feature::findPointOrLineColor(int rgb[3]) const
{
    if (const CC5Feature* member = getLinkedFeature("_FtrList", 0))
        if (member->findMeshColor(rgb, false))
            return true;
    rgb[0] = rgb[1] = rgb[2] = -1;
    for (const CC5VisuValue* value : visuValues_) {
        if (value->hasColorTag() != 0)
            continue;
        // The order of these names gives no priority, because the outer loop runs over the values:
        // a "VPGlobal" stored before a "VPPoint" wins.
        for (const char* name : {"VPPoint", "VPLine", "VPMesh", "VPGlobal"}) {
            const char* own = value->getName();
            if (own && std::strcmp(own, name) == 0) {
                value->getColor(rgb);
                return true;
            }
        }
    }
    int found = 0;
    findParentMeshColor(rgb, found);
    return found != 0;
}

void CC5Feature::findParentMeshColor(int rgb[3], int& found) const
{
    std::set<int32_t> visited{id_};
    findParentMeshColorOnPath(rgb, found, visited, 0);
}

// One visited set serves all branches, so each ancestor is asked at most once, and the start
// feature is not asked. A nonzero found on entry makes the call do nothing.
void CC5Feature::findParentMeshColorOnPath(int rgb[3], int& found, std::set<int32_t>& visited, int depth) const
{
    if (depth >= kParentDepthLimit)
        return;
    for (int i = 0; i < getParentCount() && !found; ++i) {
        const CC5Feature* parent = findFeatureInContainer(getParentId(i));
        if (!parent || !visited.insert(parent->getId()).second)
            continue;
        if (parent->findMeshColor(rgb, false)) {
            found = 1;
            return;
        }
        // A geometrical set may give its own colour, but nothing above it is searched.
        if (parent->isOfKind(kCatalogMechMod, kTypeGeometricalSet))
            continue;
        parent->findParentMeshColorOnPath(rgb, found, visited, depth + 1);
    }
}

// State 1 means that the search goes on; the first other state met is the answer. The order is the
// feature itself, its support or owning body, the solids in that body's tree, the part, and the
// bodies above.
int CC5Feature::getEffectiveShowState() const
{
    int state = getShowState();
    if (state != 1)
        return state;
    const CC5Feature* support = getGeometricSupport();
    int32_t body = 0;
    // When no body is found the id is 0, no owner resolves, and the state stays 1.
    if (!support || support->getId() == kSkippedParentId) {
        body = findOwningBody();
        const CC5Feature* owner = findFeatureInContainer(body);
        state = owner ? owner->getShowState() : 1;
    } else {
        state = support->getShowState();
        // A support from this catalog decides alone: the tree, the part and the body path are not
        // consulted.
        if (support->getCatalogIndex() == kCatalogHybridShape)
            return state;
        body = support->getId();
    }
    if (state != 1 || !container_)
        return state;
    if (const CC5FeatureTree* tree = container_->findFeatureTreeOfObject(body)) {
        for (int i = 0; i < tree->getNodeCount(); ++i) {
            const CC5FeatureNode* node = tree->getNode(i);
            const CC5Feature* feature = node ? node->getFeature() : nullptr;
            if (!feature && node)
                feature = node->getResultOut();
            if (!feature)
                continue;
            if (feature->getCatalogIndex() == kCatalogPartDesign || feature->isOfKind(kCatalogMechMod, kTypeSolid)) {
                state = feature->getShowState();
                if (state != 1)
                    return state;
            }
        }
    }
    if (const CC5Feature* part = container_->getPartFeature()) {
        state = part->getShowState();
        if (state != 1)
            return state;
    }
    // The length is -1 for a body without a path, so the loop is then skipped.
    const int length = container_->getBodyPathLength(body);
    for (int i = 0; i < length; ++i) {
        const CC5Feature* above = findFeatureInContainer(container_->getBodyPathElement(body, i));
        // A body above counts only if it has a "VPGlobal" value; others are passed over whatever
        // their show state.
        if (above && above->findVisuValue("VPGlobal")) {
            state = above->getShowState();
            if (state != 1)
                return state;
        }
    }
    return 1;
}
