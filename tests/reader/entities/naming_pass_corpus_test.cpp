/*
 * Measures, over a corpus of parts, how well colours found through feature names agree with the
 * colour records of the same files. Each visited part is opened twice: first with colour record
 * reading off, so that scanPass can count what the naming pass built and copy out the first faces
 * with their colours, then with it on, so that crossCheck can compare those copies with the
 * records. The counts add up in one Totals over the run, are printed, and are held against fixed
 * figures only when no part was left out.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgr/cgr_current_document.h"
#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_name_matcher.h"
#include "reader/entities/c5_naming_pass.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/entities/c5_solid_entity.h"
#include "reader/features/c5_mfbrp_manager.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"

namespace {

// Sums over the visited parts. Pairs of fields are meant to be read together, such as bodies with
// distinctBodies or records with recordsResolvedOnce, where equal values mean that the rule held
// throughout.
struct Totals {
    int parts = 0;
    int bodies = 0;
    int distinctBodies = 0;
    int solidGroups = 0;
    int shownGroups = 0;
    int ownerTags = 0;
    int ownerTagsWithItem = 0;
    int matchers = 0;
    int boundFaces = 0;
    int records = 0;
    int recordsResolvedOnce = 0;
    int labelledRecords = 0;
    int shownSolids = 0;
    int colouredFirstFaces = 0;
    int agreeing = 0;
    int skippedWithColourRecords = 0;
    // Weaker than agreeing: the naming colour needs to occur on some face of the part, not on the
    // very face it was given to.
    int amongPartColours = 0;
};

// The first face of each solid of the shown solid groups, with the colour the
// face query gives it and whether that colour was found.
struct FirstFace {
    int32_t tag = 0;
    // Compared with exactly 1 by the readers of this struct; with another value rgb is not taken
    // as a colour.
    int found = 0;
    int rgb[3] = {0, 0, 0};
};

std::vector<FirstFace> shownFirstFaces(CC5PartEntity& part)
{
    std::vector<FirstFace> faces;
    for (int g = 0; g < part.getGroupCount(); ++g) {
        std::unique_ptr<CC5EntityGroup> group(part.getGroup(g));
        if (!group || group->getType() != kEntitySolidGroup || group->getShowState() == 0)
            continue;
        for (int c = 0; c < group->getChildCount(); ++c) {
            std::unique_ptr<CC5Entity> child(group->createChild(c));
            if (!child || child->getType() != kEntitySolid)
                continue;
            std::unique_ptr<CC5BodyEntity> body(static_cast<CC5SolidEntity&>(*child).getBody(0));
            std::unique_ptr<CC5SkinEntity> skin(body ? body->getSkin(0) : nullptr);
            std::unique_ptr<CC5GeomBoundedSurface> face(skin ? skin->getFace(0) : nullptr);
            // A solid lacking a body, skin or face still adds an entry, with tag 0 and found 0.
            // Entries thus stay one per solid, and the lists from two openings of a part can be
            // compared by index.
            FirstFace first;
            if (face) {
                first.tag = face->getTag();
                face->getFaceColor(first.rgb, &first.found);
            }
            faces.push_back(first);
        }
    }
    return faces;
}

// Reads the state that opening the part left in the manager, adds it to totals, and fills the two
// lists for crossCheck. The lists hold plain values, so they stay usable after the part and its
// manager are gone.
void scanPass(CC5PartEntity& part, const CC5MFBrpManager& manager, Totals& totals, const std::string& name,
              std::vector<FirstFace>& firstFaces, std::vector<int32_t>& allFaces)
{
    // Sets, so that a record reached through several bodies, or a tag shared by several bodies of
    // one group, counts once.
    std::set<int32_t> bodyRecords;
    std::set<int32_t> ownerTags;
    for (int i = 0; i < manager.getBodyEntityCount(); ++i) {
        const auto* body = static_cast<const CC5BodyEntity*>(manager.getBodyEntity(i));
        EXPECT_EQ(body->getParent(), nullptr);
        bodyRecords.insert(body->getId());
        // Two levels up from a body's record: past its solid to the set of solids, whose tag is
        // the one an item is looked up by.
        ownerTags.insert(getCgmGrandparentTag(body->getId()));
    }
    totals.bodies += manager.getBodyEntityCount();
    totals.distinctBodies += static_cast<int>(bodyRecords.size());
    totals.ownerTags += static_cast<int>(ownerTags.size());
    for (int32_t tag : ownerTags)
        totals.ownerTagsWithItem += manager.findItemByCellTag(tag) != nullptr;
    for (int g = 0; g < part.getGroupCount(); ++g) {
        std::unique_ptr<CC5EntityGroup> group(part.getGroup(g));
        if (group && group->getType() == kEntitySolidGroup) {
            ++totals.solidGroups;
            totals.shownGroups += group->getShowState() != 0;
        }
    }
    int bound = 0;
    for (int i = 0; i < manager.getNameMatcherCount(); ++i) {
        // The faces of all matchers go into one list for the part; a face listed by two
        // adjacencies appears twice, which does no harm because crossCheck collects the colours in
        // a set.
        const auto* matcher = static_cast<const CC5NameMatcher*>(manager.getNameMatcher(i));
        bound += matcher->getBoundFaceCount();
        for (int a = 0; a < matcher->getAdjacencyCount(); ++a)
            for (int32_t face : matcher->getAdjacency(a)->getFaces())
                allFaces.push_back(face);
    }
    int labelled = 0;
    for (int i = 0; i < manager.getRecordCount(); ++i) {
        const CC5MFBrpRecord* record = manager.getRecord(i);
        // A record is resolved once, or never without key item.
        totals.recordsResolvedOnce += record->isFirstPassDone() == (record->getKeyItem() != nullptr);
        record->getLinkFeatureDescending();
        labelled += record->getLabelFeature() != nullptr;
    }
    firstFaces = shownFirstFaces(part);
    int coloured = 0;
    for (const FirstFace& face : firstFaces)
        coloured += face.found == 1;
    totals.matchers += manager.getNameMatcherCount();
    totals.boundFaces += bound;
    totals.records += manager.getRecordCount();
    totals.labelledRecords += labelled;
    totals.shownSolids += static_cast<int>(firstFaces.size());
    totals.colouredFirstFaces += coloured;
    std::printf("%s: %d matchers, %d bound faces, %d records with a label feature, %d of %zu first faces coloured\n",
                name.c_str(), manager.getNameMatcherCount(), bound, labelled, coloured, firstFaces.size());
}

// The same first faces with colour records read: the tessellated solid colour
// of each face (the default when it has none) against the naming colour.
void crossCheck(CC5PartEntity& part, const std::vector<FirstFace>& named, const std::vector<int32_t>& allFaces,
                Totals& totals, const std::string& name)
{
    // Walks the same groups again, now on the second opening. Only the tags are used from this
    // list, to prove that index i means the same face in both.
    const std::vector<FirstFace> tessellated = shownFirstFaces(part);
    std::set<std::vector<int>> partColours;
    for (int32_t face : allFaces) {
        // Preset to the default before the lookup, but inserted only on a result of 1, so a face
        // without a record does not add the default to the part's colours.
        int cgr[3] = {210, 210, 255};
        if (findCgrSolidColor(face, cgr) == 1)
            partColours.insert(std::vector<int>(cgr, cgr + 3));
    }
    for (const FirstFace& face : named)
        totals.amongPartColours += face.found == 1 && partColours.count(std::vector<int>(face.rgb, face.rgb + 3)) != 0;
    // A fatal failure here leaves just this function; the caller goes on with the next part.
    // Without equal sizes the indexing below would run past the shorter list.
    ASSERT_EQ(tessellated.size(), named.size()) << name;
    for (size_t i = 0; i < named.size(); ++i) {
        ASSERT_EQ(tessellated[i].tag, named[i].tag);
        int cgr[3] = {210, 210, 255};
        findCgrSolidColor(named[i].tag, cgr);
        const int* ours = named[i].rgb;
        // Agreement has two forms. With a naming colour all three components must match: (255, 0,
        // 0) against (255, 0, 0) counts, against (210, 210, 255) it does not. Without one, the
        // records must show the default (210, 210, 255).
        const bool same = named[i].found == 1 ? std::equal(cgr, cgr + 3, ours)
                                               : cgr[0] == 210 && cgr[1] == 210 && cgr[2] == 255;
        totals.agreeing += same;
        if (!same)
            std::printf("  %s solid %zu face %d: names %s (%d, %d, %d), colour records (%d, %d, %d)\n", name.c_str(), i,
                        named[i].tag, named[i].found == 1 ? "give" : "give none", ours[0], ours[1], ours[2], cgr[0],
                        cgr[1], cgr[2]);
    }
}

TEST(NamingPassCorpus, Release14PartsWithoutColourRecordsNameTheirSolidFaces)
{
    const auto parts = cv5test::corpusDocuments("r14", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
#if defined(__SANITIZE_ADDRESS__)
    constexpr size_t kEvery = 3;  // every part's pass builds all its edges, slow under the sanitizers
#else
    constexpr size_t kEvery = 1;
#endif
    // Kept to be put back after the loop, which switches the reading off and on for each part.
    const int cgrReading = isCgrReadingEnabled();
    enableFeatureReading();
    Totals totals;
    for (size_t p = 0; p < parts.size(); p += kEvery) {
        const auto& path = parts[p];
        const std::string name = path.lexically_relative(cv5test::corpusRoot()).string();
        std::vector<FirstFace> named;
        std::vector<int32_t> allFaces;
        setCgrReading(0);
        {
            // The inner block ends this part before the second opening, because the manager is
            // reached through a global function and belongs to the document that is open.
            std::unique_ptr<CC5PartEntity> part(openPartDocument(path.string().c_str(), nullptr));
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(getReaderError(), kReaderErrorNone) << name;
            ASSERT_NE(getMFBrpManager(), nullptr);
            ++totals.parts;
            scanPass(*part, *getMFBrpManager(), totals, name, named, allFaces);
        }
        setCgrReading(1);
        std::unique_ptr<CC5PartEntity> part(openPartDocument(path.string().c_str(), nullptr));
        ASSERT_NE(part, nullptr);
        // With colour records read, a part may do without the pass; it must then have no matchers
        // at all. Parts that still run it are not counted here.
        if (isNamingPassSkipped()) {
            EXPECT_EQ(getMFBrpManager()->getNameMatcherCount(), 0) << name;
            ++totals.skippedWithColourRecords;
        }
        crossCheck(*part, named, allFaces, totals, name);
    }
    setCgrReading(cgrReading);
    disableFeatureReading();
    std::printf("parts %d: bodies %d (%d distinct) of %d solid groups, %d shown; owner tags %d, %d with an item; "
                "matchers %d, bound faces %d\n",
                totals.parts, totals.bodies, totals.distinctBodies, totals.solidGroups, totals.shownGroups,
                totals.ownerTags, totals.ownerTagsWithItem, totals.matchers, totals.boundFaces);
    std::printf("records %d, resolved once %d, with a label feature %d; shown solids %d, first faces coloured %d, "
                "agreeing with the colour records %d, %d colours among their part's face colours; with colour records "
                "read the pass skips %d parts\n",
                totals.records, totals.recordsResolvedOnce, totals.labelledRecords, totals.shownSolids,
                totals.colouredFirstFaces, totals.agreeing, totals.amongPartColours, totals.skippedWithColourRecords);
    // The figures below hold for the whole corpus. With a step of 3 the sums are smaller, so the
    // run ends after printing them.
    if (kEvery != 1)
        return;
    EXPECT_EQ(totals.parts, 211);
    EXPECT_EQ(totals.bodies, 1265);
    // Four fewer than the bodies: some records are reached more than once. The 892 owner tags, by
    // contrast, each have an item, and there are as many matchers.
    EXPECT_EQ(totals.distinctBodies, 1261);
    EXPECT_EQ(totals.solidGroups, 893);
    EXPECT_EQ(totals.shownGroups, 331);
    EXPECT_EQ(totals.ownerTags, 892);
    EXPECT_EQ(totals.ownerTagsWithItem, 892);
    EXPECT_EQ(totals.matchers, 892);
    EXPECT_EQ(totals.records, 48790);
    EXPECT_EQ(totals.recordsResolvedOnce, 48790);
    // A tolerance of 10 accepts 170 to 190.
    EXPECT_NEAR(totals.colouredFirstFaces, 180, 10) << "about 180 shown solids take their Solid's colour";
}

}  // namespace
