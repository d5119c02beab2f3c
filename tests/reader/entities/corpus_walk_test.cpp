/*
 * Exports each part document of the r14 corpus through hooks supplied here and checks how far the
 * walk gets. WalkCreator picks a hook by type code, and both kinds of hook write into the one Walk
 * owned by the fixture, which has to be reset before a walk for its counts to mean anything. A
 * first pass finds the part with the most sets begun; that part is then walked again with a cancel
 * half way, and once more without.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/entities/c5_trace_log.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"

namespace {

// Hooks for the part and its top-level sets; the part's hook records the
// progress at its end, a set's hook asks for cancellation when told to.
struct Walk {
    std::vector<int32_t> sets;  // ids of the sets whose export began
    int partEnds = 0;
    int total = -1;
    int done = -1;
    size_t cancelAfter = 0;  // 0: never
};

class SetHook : public CC5ExportEntity {
public:
    explicit SetHook(Walk& walk) : walk_(walk) {}
    int beginExport() override
    {
        walk_.sets.push_back(getEntity()->getId());
        // The set has already been pushed, so the cancelling set counts itself: with cancelAfter 2
        // the second set cancels and the list ends at two.
        if (walk_.cancelAfter != 0 && walk_.sets.size() == walk_.cancelAfter)
            getTraceLog()->cancel();
        return 0;  // the members are not walked
    }

private:
    Walk& walk_;
};

class PartHook : public CC5ExportEntity {
public:
    explicit PartHook(Walk& walk) : walk_(walk) {}
    int endExport() override
    {
        ++walk_.partEnds;
        // Read inside the hook because the trace log no longer exists once exportEntity has
        // returned.
        walk_.total = getTraceLog()->getCurrentTotal();
        walk_.done = getTraceLog()->getCurrentDone();
        return 1;
    }

private:
    Walk& walk_;
};

class WalkCreator : public CC5ExportEntityCreator {
public:
    explicit WalkCreator(Walk& walk) : walk_(walk) {}
    CC5ExportEntity* create(int typeCode) override
    {
        if (typeCode == kEntityPart)
            return new PartHook(walk_);
        // Relies on the group type codes lying between these two; a code added in between gets a
        // SetHook too.
        if (typeCode >= kEntityPointGroup && typeCode <= kEntitySolidGroup)
            return new SetHook(walk_);
        return nullptr;
    }

private:
    Walk& walk_;
};

class CorpusWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!cv5test::hasCorpusFolder("r14"))
            GTEST_SKIP() << "no corpus at " << CV5_CORPUS_DIR;
        previous_ = setExportEntityCreator(&creator_);
        setExportFilterMode(1);
    }
    void TearDown() override
    {
        // The installed creator is a member of this fixture, so it must be taken out before the
        // fixture is destroyed.
        setExportEntityCreator(previous_);
        setExportFilterMode(kExportFilterUnset);
    }
    // The walk of the part at path.
    int walkPart(const std::string& path)
    {
        CC5PartEntity* part = openPartDocument(path.c_str(), nullptr);
        // ASSERT_NE needs a void function, so a failed open is reported here and -1 then fails the
        // caller's comparison as well.
        EXPECT_NE(part, nullptr) << path;
        if (!part)
            return -1;
        int result = part->exportEntity();
        delete part;
        return result;
    }

    // Reset by assignment, since creator_ and its hooks hold references to this object.
    Walk walk_;
    WalkCreator creator_{walk_};
    CC5ExportEntityCreator* previous_ = nullptr;
};

TEST_F(CorpusWalk, ShownSetsOfAPartAreWalkedAndCancelStopsHalfWay) {
    // The part of the corpus with the most shown sets.
    std::string chosen;
    size_t most = 0;
    for (const auto& path : cv5test::corpusDocuments("r14", {".catpart"})) {
        walk_ = Walk();
        ASSERT_EQ(walkPart(path.string()), 1);
        EXPECT_EQ(walk_.partEnds, 1);
        EXPECT_EQ(walk_.done, walk_.total) << "every top-level entity steps the progress";
        if (walk_.sets.size() > most) {
            most = walk_.sets.size();
            chosen = path.string();
        }
    }
    // With one set, most / 2 would be 0, which means no cancel; from four on, at least two sets
    // are begun and two remain unvisited.
    ASSERT_GE(most, 4u) << "the corpus has a part with several shown sets";
    EXPECT_EQ(getTraceLog(), nullptr);

    walk_ = Walk();
    walk_.cancelAfter = most / 2;
    EXPECT_EQ(walkPart(chosen), 0);
    EXPECT_EQ(walk_.sets.size(), most / 2) << "no set after the cancel is begun";
    EXPECT_EQ(walk_.partEnds, 1) << "the part's hook is ended also on cancel";
    EXPECT_EQ(getTraceLog(), nullptr) << "the walk's trace log is gone";

    walk_ = Walk();
    EXPECT_EQ(walkPart(chosen), 1) << "the next walk starts without the cancel";
    EXPECT_EQ(walk_.sets.size(), most);
}

}  // namespace
