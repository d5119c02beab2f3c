/*
 * Checks the export walk from a set or part down to its children, and the filter that decides what
 * is exported. The fixture installs a creator, each entity asks it for a hook while being
 * constructed, and the hooks write their begin and end calls to one shared journal that the tests
 * compare. The creator and the trace log are global, so the fixture resets both after each test.
 * Creator settings must be chosen before the set is built, because a hook copies them when it is
 * made.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_export_filter.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/entities/c5_trace_log.h"
#include "reader/storage/reader_state.h"

namespace {

// What the hooks saw, in order: "begin 3", "end 3", ...
using Journal = std::vector<std::string>;

class RecordingHook : public CC5ExportEntity {
public:
    RecordingHook(Journal& journal, int beginResult, int cancelAtId)
        : journal_(journal), beginResult_(beginResult), cancelAtId_(cancelAtId) {}
    int beginExport() override
    {
        journal_.push_back("begin " + std::to_string(getEntity()->getId()));
        // Cancelling from inside begin lets a test see that the same entity still gets its end.
        // The log is tested first because some walks here run without one.
        if (getEntity()->getId() == cancelAtId_ && getTraceLog())
            getTraceLog()->cancel();
        return beginResult_;
    }
    int endExport() override
    {
        journal_.push_back("end " + std::to_string(getEntity()->getId()));
        return 1;
    }

private:
    Journal& journal_;
    int beginResult_;
    int cancelAtId_;
};

// Gives every entity a recording hook; the container (type 2) may refuse.
class RecordingCreator : public CC5ExportEntityCreator {
public:
    explicit RecordingCreator(Journal& journal) : journal_(journal) {}
    CC5ExportEntity* create(int typeCode) override
    {
        return new RecordingHook(journal_, typeCode == kEntityCurveGroup ? groupBegin : 1, cancelAtId);
    }
    int groupBegin = 1;
    // Matches neither the set's id -7 nor a leaf's 10 + i, so by default nothing in a set cancels.
    int cancelAtId = -100;

private:
    Journal& journal_;
};

class Leaf : public CC5Entity {
public:
    Leaf(int32_t id, CC5Entity* parent) : CC5Entity(id, parent) { createExportEntity(); }
    int getType() const override { return kEntityPoint; }
};

// A set of count members; member i is a leaf with id 10 + i, except that
// members listed as missing give no child.
class TestSet : public CC5EntityGroup {
public:
    TestSet(int count, std::vector<int> missing = {}) : CC5EntityGroup(-7, nullptr), count_(count), missing_(missing)
    {
        createExportEntity();
    }
    int getType() const override { return kEntityCurveGroup; }
    int getShowState() override { return 1; }
    int getChildCount() override { return count_; }
    CC5Entity* createChild(int index) override
    {
        for (int m : missing_)
            if (m == index)
                return nullptr;
        return adopt(new Leaf(10 + index, this));
    }

private:
    int count_;
    std::vector<int> missing_;
};

class ExportWalk : public ::testing::Test {
protected:
    void SetUp() override { previous_ = setExportEntityCreator(&creator_); }
    void TearDown() override
    {
        setExportEntityCreator(previous_);
        // The logs that tests install are their own locals, gone by now, so the global pointer
        // must not carry over to the next test.
        setTraceLog(nullptr);
    }
    Journal journal_;
    // Keeps a reference to journal_, which is declared first and therefore destroyed after it.
    RecordingCreator creator_{journal_};
    CC5ExportEntityCreator* previous_ = nullptr;
};

TEST_F(ExportWalk, ChildrenOneAtATimeBetweenTheSetsBeginAndEnd) {
    // Member 1 gives no child, so the journal goes from 10 straight to 12 and the walk still
    // succeeds.
    TestSet set(3, {1});
    CC5TraceLog log(3);
    setTraceLog(&log);
    EXPECT_EQ(set.exportEntity(), 1);
    EXPECT_EQ(journal_, (Journal{"begin -7", "begin 10", "end 10", "begin 12", "end 12", "end -7"}));
    EXPECT_EQ(log.getCurrentTotal(), 0) << "the set closes its progress level";
}

TEST_F(ExportWalk, ARefusedBeginStillEndsAndWalksNoChild) {
    // Has to come before the set, whose constructor already asks for the hook.
    creator_.groupBegin = 0;
    TestSet set(3);
    EXPECT_EQ(set.exportEntity(), 0);
    EXPECT_EQ(journal_, (Journal{"begin -7", "end -7"}));
}

TEST_F(ExportWalk, CancelHalfWayStopsAfterTheCurrentChild) {
    creator_.cancelAtId = 14;  // the fifth of ten
    TestSet set(10);
    CC5TraceLog log(3);
    setTraceLog(&log);
    // An outer level with a total of 1, so the total of 10 read after the walk can only be the
    // set's own level.
    log.pushProgress(1);
    EXPECT_EQ(set.exportEntity(), 0);
    // One begin for the set, five begin and end pairs, and the set's end: 1 + 10 + 1. The fifth
    // pair therefore sits at 9 and 10.
    ASSERT_EQ(journal_.size(), 12u);
    EXPECT_EQ(journal_[9], "begin 14");
    EXPECT_EQ(journal_[10], "end 14");
    EXPECT_EQ(journal_[11], "end -7");
    // The set's level stays open, with the four children before the cancel stepped.
    EXPECT_EQ(log.getCurrentTotal(), 10);
    EXPECT_EQ(log.getCurrentDone(), 4);
}

TEST_F(ExportWalk, ProgressCountsEachChildOfTheSet) {
    struct ProgressHook : CC5ExportEntity {
        std::vector<int>* seen;
        int beginExport() override
        {
            // Read at begin, before the child itself is counted, so the first of four children
            // sees 0 and the last sees 3.
            seen->push_back(getTraceLog()->getCurrentDone());
            return 1;
        }
    };
    struct ProgressCreator : CC5ExportEntityCreator {
        std::vector<int> seen;
        CC5ExportEntity* create(int typeCode) override
        {
            // The set gets no hook here, yet its children are still walked and the result is 1.
            if (typeCode != kEntityPoint)
                return nullptr;
            auto* hook = new ProgressHook;
            hook->seen = &seen;
            return hook;
        }
    } creator;
    // Replaces the fixture's creator; TearDown restores the one from before SetUp, so nothing is
    // put back here.
    setExportEntityCreator(&creator);
    CC5TraceLog log(3);
    setTraceLog(&log);
    TestSet set(4);
    EXPECT_EQ(set.exportEntity(), 1);
    EXPECT_EQ(creator.seen, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ExportWalk, APartWithoutContentStillCallsItsHookAndPutsTheCallersTraceLogBack) {
    CC5PartEntity part;
    part.setExportEntity(creator_.create(kEntityPart));
    // RecordingHook reads the id through getEntity(), so a hook made by hand must know its entity
    // before the walk starts.
    part.getExportEntity()->setEntity(&part);

    EXPECT_EQ(getTraceLog(), nullptr);
    EXPECT_EQ(part.exportEntity(), 1);
    EXPECT_EQ(journal_.size(), 2u);
    EXPECT_EQ(getTraceLog(), nullptr) << "the walk's own log is gone with the walk";

    CC5TraceLog mine(3);
    // A cancel left over from earlier does not stop the part: the walk below still returns 1.
    mine.cancel();
    setTraceLog(&mine);
    EXPECT_EQ(part.exportEntity(), 1);
    EXPECT_EQ(getTraceLog(), &mine);
    EXPECT_FALSE(mine.isCancelled()) << "the walk restarts the caller's log";
    EXPECT_EQ(mine.getCurrentTotal(), 0);
}

TEST_F(ExportWalk, AnExceptionOutOfTheWalkStillTakesItsTraceLogAway) {
    struct Throwing : CC5ExportEntity {
        int beginExport() override { throw std::runtime_error("hook failed"); }
    };
    CC5PartEntity part;
    part.setExportEntity(new Throwing);
    EXPECT_THROW(part.exportEntity(), std::runtime_error);
    EXPECT_EQ(getTraceLog(), nullptr);
}

TEST(ExportFilter, ModesOfTopLevelEntitiesAndSets) {
    struct Case {
        int mode, state;
        bool active, entity, set;
    };
    // Mode 0 takes only state 0, and a set must also be active, so {0, 0, false} passes an entity
    // but not a set. Mode 1 takes states other than 0, whether active or not. Mode 2 takes every
    // entity listed and drops only the set that is inactive with state 0. The modes -1 and 7 give
    // the same answers as mode 1.
    const Case cases[] = {
        {0, 0, true, true, true},    {0, 0, false, true, false}, {0, 1, true, false, false},
        {1, 0, true, false, false},  {1, 1, false, true, true},  {1, -1, false, true, true},
        {2, 0, false, true, false},  {2, 0, true, true, true},   {2, 1, false, true, true},
        {-1, 0, true, false, false}, {-1, 1, false, true, true}, {7, 1, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isExportedByFilter(c.mode, c.state), c.entity) << c.mode << " " << c.state;
        EXPECT_EQ(isSetExportedByFilter(c.mode, c.state, c.active), c.set) << c.mode << " " << c.state;
    }
}

}  // namespace
