/*
 * Opens the release 14 part documents of the corpus one after another with feature reading
 * enabled, adds up what the reader finds in each, and compares the sums with fixed numbers. Each
 * part passes through three scans, for naming records, for groups and for features, which write
 * into one shared Totals. The scans depend on global state of the document just opened, so they
 * must run while that part is alive and before the next is opened. The sums are printed before
 * they are checked, so a failing run still shows the full picture. Without a corpus the test is
 * skipped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/feature_display_names.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"

namespace {

// Sums over the whole corpus, except minTail and maxTail, which keep extremes. Some fields, such
// as nodes, labels, hiddenBadSuffix and resultNotSolid, are printed but not compared with an
// expected number.
struct Totals {
    int parts = 0;
    int items = 0;
    int records = 0;
    int kind0 = 0;
    int kind1 = 0;
    // Counts parts, not records: scanManager adds at most one per document.
    int otherVersionOrOrder = 0;
    int recordsOffLength = 0;
    int itemsWithoutCell = 0;
    int itemsWithoutObject = 0;
    int sharedFirstTags = 0;
    int joinedWalks = 0;
    // Starts far above real tail sizes so that the first part replaces it.
    int minTail = 1 << 30;
    int maxTail = 0;
    int groups = 0;
    int groupsNotOneItem = 0;
    int groupsWithoutName = 0;
    int shownSolids = 0;
    std::map<std::string, int> solidNames;
    int planesMissing = 0;
    int badSuffix = 0;
    int hiddenBadSuffix = 0;
    int trees = 0;
    int nodes = 0;
    int labels = 0;
    int solidLabelOwners = 0;
    int duplicateNodeFeatures = 0;
    int meshParts = 0;
    int vpMesh = 0;
    int meshAttr = 0;
    // Maps a layer number to the number of features that report it.
    std::map<int, int> layerValues;
    int globalHides = 0;
    int globalUndecided = 0;
    int resultParts = 0;
    int resultNotSolid = 0;
};

// Uses find() because the map is const, and so that asking for an absent layer adds no empty entry
// to the listing printed at the end.
int countOf(const std::map<int, int>& counts, int key)
{
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

// Takes ownership of the returned array and frees it with delete[]. A null result becomes an empty
// string, which scanGroups counts as a group without name.
std::string displayName(int32_t objectId, bool solid)
{
    std::unique_ptr<char[]> name(getFeatureDisplayName(objectId, solid));
    return name ? name.get() : "";
}

// Folds numbered names into one class so they can be counted together: "Body12" becomes "Body<n>",
// while "Body" alone or "BodyX" falls under "other". The order of the tests doesn't matter, as no
// name fits two of them.
std::string aliasClass(const std::string& name)
{
    if (name == "PartBody")
        return name;
    if (name.rfind("MANIFOLD_SOLID_BREP #", 0) == 0)
        return "MANIFOLD_SOLID_BREP #<n>";
    // The size test guards name[4], and the cast is needed because isdigit is undefined for
    // negative char values.
    if (name.rfind("Body", 0) == 0 && name.size() > 4 && std::isdigit(static_cast<unsigned char>(name[4])))
        return "Body<n>";
    if (name.rfind("Sup", 0) == 0 && name.size() > 3 && std::isdigit(static_cast<unsigned char>(name[3])))
        return "Sup<n>";
    return "other";
}

bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = std::strlen(tail);
    // The size is compared first, since s.size() - n would wrap around for a string shorter than
    // the tail.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

void scanManager(const CC5MFBrpManager& manager, Totals& totals, const std::string& path)
{
    totals.items += manager.getItemCount();
    totals.records += manager.getRecordCount();
    // The comparison yields 0 or 1 and the assignment binds last, so a part that differs in both
    // version and byte order still adds one.
    totals.otherVersionOrOrder += manager.getVersion() != 10 || !manager.isLittleEndian();
    // Local to one part, so equal tags in two documents don't count as shared.
    std::map<int32_t, int> firstTags;
    for (int i = 0; i < manager.getRecordCount(); ++i) {
        const CC5MFBrpRecord* record = manager.getRecord(i);
        totals.kind0 += record->getKind() == 0;
        totals.kind1 += record->getKind() == 1;
        // The record ends where its length field says: after the id and the field.
        totals.recordsOffLength += record->getSize() != record->getLengthField() + 10;
        ++firstTags[record->getFirstPairId()];
    }
    // Counts tags, not records: a tag that three records of a part begin with adds one.
    for (const auto& entry : firstTags)
        totals.sharedFirstTags += entry.second > 1;
    for (int i = 0; i < manager.getItemCount(); ++i) {
        const CC5MFBrpItem* item = manager.getItem(i);
        // getCellTag gives 0 for an item without a cell.
        totals.itemsWithoutCell += item->getCellTag() == 0;
        if (!item->getObject()) {
            ++totals.itemsWithoutObject;
            std::printf("  item object %d missing in %s\n", item->getObjectId(), path.c_str());
        }
    }
    totals.joinedWalks += manager.getJoinedWalkCount();
    // Bytes of the section left after the last byte read; the test expects at least 10 in each
    // part.
    const int tail = static_cast<int>(manager.getSectionSize() - manager.getReadEnd());
    totals.minTail = std::min(totals.minTail, tail);
    totals.maxTail = std::max(totals.maxTail, tail);
}

// Checks for each group that exactly one naming item carries its tag and that it gets a name. The
// index i means the same group to getCgmGroupRecord and to part.getGroup.
void scanGroups(CC5PartEntity& part, const CC5MFBrpManager& manager, Totals& totals)
{
    for (int i = 0; i < getCgmGroupCount(); ++i) {
        const int32_t tag = getCgmRecordTag(getCgmGroupRecord(i));
        int items = 0;
        // Runs through all items without stopping at a match, because a second item with the same
        // tag has to be noticed as well as a missing one.
        for (int k = 0; k < manager.getItemCount(); ++k)
            items += manager.getItem(k)->getCellTag() == tag;
        ++totals.groups;
        totals.groupsNotOneItem += items != 1;
        const bool solid = classifyCgmGroup(getCgmGroupRecord(i)) == kCgmGroupSolids;
        const std::string name = displayName(getObjectIdOfCgmTag(tag), solid);
        totals.groupsWithoutName += name.empty();
        // The group object is owned here and freed at the end of each round.
        std::unique_ptr<CC5EntityGroup> group(part.getGroup(i));
        // Any state other than 0 counts as shown, and a null group as hidden.
        const bool shown = group && group->getShowState() != 0;
        // Numbers 0 and -1 at the end of a name are tallied apart for shown and hidden groups;
        // only the count for shown groups has to be zero.
        if (endsWith(name, ".0") || endsWith(name, ".-1"))
            ++(shown ? totals.badSuffix : totals.hiddenBadSuffix);
        if (solid && shown) {
            ++totals.shownSolids;
            ++totals.solidNames[aliasClass(name)];
        }
    }
}

void scanFeatures(const CC5FeatureContainer& container, Totals& totals)
{
    // Holds display names of features picked by their stored names. The set must equal the three
    // plane names exactly, so a missing plane and one displayed under another name both mark the
    // part.
    std::set<std::string> planes;
    int vpMesh = 0;
    int meshAttr = 0;
    for (int i = 0; i < container.getFeatureCount(); ++i) {
        const CC5Feature* feature = container.getFeatureAt(i);
        const char* name = feature->getName();
        if (name && (!std::strcmp(name, "xy-plane") || !std::strcmp(name, "yz-plane") || !std::strcmp(name, "zx-plane")))
            planes.insert(displayName(feature->getId(), false));
        for (int v = 0; v < feature->getVisuValueCount(); ++v) {
            const CC5VisuValue* value = feature->getVisuValue(v);
            const char* valueName = value->getName();
            if (!valueName)
                continue;
            // Only values without a color tag are counted, under either of the two names.
            if (value->hasColorTag() == 0 && !std::strcmp(valueName, "VPMesh"))
                ++vpMesh;
            if (value->hasColorTag() == 0 && !std::strcmp(valueName, "MeshVisuAttr1"))
                ++meshAttr;
        }
        // The value -2 marks a layer that getLayer did not set. Another negative value, such as
        // -1, would still be tallied as a layer.
        int layer = -2;
        feature->getLayer(layer);
        if (layer != -2)
            ++totals.layerValues[layer];
        const int state = feature->getShowState();
        // A hide needs both the VPGlobal value and the state 0. The next sum takes each feature
        // whose state is -1, with or without that value.
        totals.globalHides += feature->findVisuValue("VPGlobal") && state == 0;
        totals.globalUndecided += state == -1;
    }
    totals.planesMissing += planes != std::set<std::string>{"xy-plane", "yz-plane", "zx-plane"};
    // Adds one per part that has at least one mesh colour of either name.
    totals.meshParts += vpMesh + meshAttr > 0;
    totals.vpMesh += vpMesh;
    totals.meshAttr += meshAttr;

    totals.trees += container.getFeatureTreeCount();
    // Shared by all trees of the container, so a feature with nodes in two trees counts as a
    // duplicate just like one with two nodes in the same tree.
    std::set<int32_t> featureIds;
    for (int t = 0; t < container.getFeatureTreeCount(); ++t) {
        const CC5FeatureTree* tree = container.getFeatureTreeAt(t);
        totals.nodes += tree->getNodeCount();
        for (int n = 0; n < tree->getNodeCount(); ++n) {
            const CC5FeatureNode* node = tree->getNode(n);
            totals.labels += node->getLabelCount();
            totals.solidLabelOwners += node->getLabelCount() > 0 && isFeatureOfKind(node->getFeature(), kCatalogMechMod, kTypeSolid);
            // Nodes without a feature are left out, as they have no id to compare. insert()
            // reports false for an id already present, so a feature with three nodes adds two.
            if (node->getFeature())
                totals.duplicateNodeFeatures += !featureIds.insert(node->getFeatureId()).second;
        }
    }
    // Tells how many parts have result ids at all; the loop below counts the ids that don't lead
    // to a Solid feature.
    totals.resultParts += !container.getResultIds().empty();
    for (int32_t id : container.getResultIds())
        totals.resultNotSolid += !isFeatureOfKind(container.findObjectById(id), kCatalogMechMod, kTypeSolid);
}

// The expected numbers belong to one fixed set of documents; adding or removing a corpus part
// changes most of the sums.
TEST(NamingCorpus, EveryRelease14PartReadsItsNamingRecordsNamesAndTrees)
{
    const auto parts = cv5test::corpusDocuments("r14", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
    // Has to come before the first part is opened, as the features are read during opening.
    enableFeatureReading();
    Totals totals;
    for (const auto& path : parts) {
        // The part lives for one round of the loop. The manager and container fetched below belong
        // to it and must not be kept beyond the round.
        std::unique_ptr<CC5PartEntity> part(openPartDocument(path.string().c_str(), nullptr));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(getReaderError(), kReaderErrorNone) << path;
        const CC5MFBrpManager* manager = getMFBrpManager();
        const CC5FeatureContainer* container = getPartContainer();
        ASSERT_NE(manager, nullptr) << path;
        ASSERT_NE(container, nullptr) << path;
        ++totals.parts;
        scanManager(*manager, totals, path.string());
        scanGroups(*part, *manager, totals);
        // The sums run on over the parts, so the line printed per part needs the difference to
        // this copy. It can be taken after the first two scans because the line uses only fields
        // that scanFeatures changes.
        const Totals before = totals;
        scanFeatures(*container, totals);
        std::printf("%s: %d mesh colours, layer 0 on %d, layer 3 on %d, %d hidden by VPGlobal, %zu results\n",
                    path.lexically_relative(cv5test::corpusRoot()).string().c_str(),
                    totals.vpMesh + totals.meshAttr - before.vpMesh - before.meshAttr,
                    countOf(totals.layerValues, 0) - countOf(before.layerValues, 0),
                    countOf(totals.layerValues, 3) - countOf(before.layerValues, 3),
                    totals.globalHides - before.globalHides, container->getResultIds().size());
    }
    // Feature reading is a global switch, turned off again for tests that run later in the same
    // process.
    disableFeatureReading();
    std::printf("parts %d items %d records %d (kind 0 %d, kind 1 %d) other version/order %d off length %d\n",
                totals.parts, totals.items, totals.records, totals.kind0, totals.kind1, totals.otherVersionOrOrder,
                totals.recordsOffLength);
    std::printf("tail %d..%d, items without cell %d, without object %d, shared first tags %d, joined walks %d\n",
                totals.minTail, totals.maxTail, totals.itemsWithoutCell, totals.itemsWithoutObject,
                totals.sharedFirstTags, totals.joinedWalks);
    std::printf("groups %d not one item %d without name %d names ending .0 or .-1: %d shown, %d hidden; shown solids %d "
                "planes missing %d\n",
                totals.groups, totals.groupsNotOneItem, totals.groupsWithoutName, totals.badSuffix,
                totals.hiddenBadSuffix, totals.shownSolids, totals.planesMissing);
    for (const auto& entry : totals.solidNames)
        std::printf("  solid names %s: %d\n", entry.first.c_str(), entry.second);
    std::printf("trees %d nodes %d labels %d (on %d Solid nodes) duplicate node features %d\n", totals.trees,
                totals.nodes, totals.labels, totals.solidLabelOwners, totals.duplicateNodeFeatures);
    std::printf("mesh parts %d VPMesh %d MeshVisuAttr1 %d hides %d undecided %d result parts %d not solid %d\n",
                totals.meshParts, totals.vpMesh, totals.meshAttr, totals.globalHides, totals.globalUndecided,
                totals.resultParts, totals.resultNotSolid);
    for (const auto& entry : totals.layerValues)
        std::printf("  layer %d: %d features\n", entry.first, entry.second);

    EXPECT_EQ(totals.parts, 211);
    EXPECT_EQ(totals.items, 6832);
    EXPECT_EQ(totals.records, 48790);
    EXPECT_EQ(totals.kind0, 47007);
    // Together with kind 0 this accounts for each record: 47007 + 1783 = 48790, so no third kind
    // occurs.
    EXPECT_EQ(totals.kind1, 1783);
    EXPECT_EQ(totals.otherVersionOrOrder, 0) << "all version 10, little-endian";
    EXPECT_EQ(totals.recordsOffLength, 0) << "every record ends where its length field says";
    EXPECT_GE(totals.minTail, 10) << "bytes follow the last record in every part";
    EXPECT_EQ(totals.itemsWithoutCell, 0);
    EXPECT_EQ(totals.itemsWithoutObject, 1) << "object 1004 of cad/endteil2.CATPart";
    EXPECT_EQ(totals.sharedFirstTags, 803);
    EXPECT_EQ(totals.joinedWalks, 176);
    EXPECT_EQ(totals.groups, 5971);
    // Each group has its one item, but not the reverse: with 6832 items and 5971 groups, at least
    // 861 items carry a tag that is no group's.
    EXPECT_EQ(totals.groupsNotOneItem, 0);
    EXPECT_EQ(totals.groupsWithoutName, 0);
    EXPECT_EQ(totals.shownSolids, 331);
    // The four classes checked here add up to 281 of the 331 shown solids; the other 50 fall under
    // "other" and appear only in the printout.
    EXPECT_EQ(totals.solidNames["PartBody"], 70);
    EXPECT_EQ(totals.solidNames["MANIFOLD_SOLID_BREP #<n>"], 183);
    EXPECT_EQ(totals.solidNames["Body<n>"], 17);
    EXPECT_EQ(totals.solidNames["Sup<n>"], 11);
    EXPECT_EQ(totals.planesMissing, 0) << "every part names its default planes";
    EXPECT_EQ(totals.badSuffix, 0) << "no shown set's name ends in .0 or .-1";
    EXPECT_EQ(totals.trees, 342);
    // Opening a part with features read also runs the naming pass, which gives
    // each item's object a node in its body's tree when none is found under
    // the object's id: such a node stands for the feature that made the
    // object, which a member node of the tree may stand for too.
    EXPECT_EQ(totals.duplicateNodeFeatures, 311);
    EXPECT_EQ(totals.solidLabelOwners, 152) << "labels sit on the Solid features of HybridBody bodies";
    EXPECT_EQ(totals.meshParts, 112);
    EXPECT_EQ(totals.vpMesh, 11304);
    EXPECT_EQ(totals.meshAttr, 14);
    EXPECT_EQ(totals.layerValues[0], 559);
    EXPECT_EQ(totals.layerValues[3], 2) << "the axis systems of schwerpunkt1";
    EXPECT_EQ(totals.globalHides, 1552);
    EXPECT_EQ(totals.globalUndecided, 0);
}

}  // namespace
