/*
 * Checks the entity base class: how its export hook is called, how the installed creator supplies
 * that hook, and how names, parents and show states behave without a record. Plain is a minimal
 * concrete entity, Hook returns preset results and counts its ends, and OneCreator remembers what
 * it was asked for and what it made. The creator and the feature reading switch live outside the
 * entities, so a test that changes one resets it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "reader/entities/c5_entity.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/storage/reader_state.h"

namespace {

class Plain : public CC5Entity {
public:
    Plain() = default;
    // The hook is requested in this body because getType() is virtual: during the base constructor
    // the call would not yet reach Plain's override.
    Plain(int32_t id, CC5Entity* parent) : CC5Entity(id, parent) { createExportEntity(); }
    int getType() const override { return kEntityPoint; }
};

struct Hook : CC5ExportEntity {
    int begin = 1;
    int end = 1;
    int* ends = nullptr;
    int beginExport() override { return begin; }
    int endExport() override
    {
        if (ends)
            ++*ends;
        return end;
    }
};

struct OneCreator : CC5ExportEntityCreator {
    Hook* made = nullptr;
    int asked = 0;
    CC5ExportEntity* create(int typeCode) override
    {
        asked = typeCode;
        made = new Hook;
        return made;
    }
};

TEST(Entity, ExportResultFollowsTheHookAndEndIsAlwaysCalled) {
    struct Case {
        int begin, end, result;
    };
    // A begin other than 1 is the result whatever end returns, as with -3 and 2. After a begin of
    // 1 the result of end decides, so {1, 0} gives 0.
    const Case cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {-3, 1, -3}, {2, 1, 2}};
    for (const Case& c : cases) {
        Plain entity;
        int ends = 0;
        auto* hook = new Hook;
        hook->begin = c.begin;
        hook->end = c.end;
        hook->ends = &ends;
        entity.setExportEntity(hook);
        EXPECT_EQ(entity.exportEntity(), c.result) << c.begin << " " << c.end;
        EXPECT_EQ(ends, 1);
    }
    Plain bare;
    EXPECT_EQ(bare.exportEntity(), 1);
}

TEST(Entity, TheInstalledCreatorGivesTheHookOfItsType) {
    OneCreator creator;
    CC5ExportEntityCreator* previous = setExportEntityCreator(&creator);
    Plain entity(kNullId, nullptr);
    // Put back before the expectations because creator is a local; the entity built further down
    // then gets no hook.
    setExportEntityCreator(previous);
    EXPECT_EQ(creator.asked, kEntityPoint);
    EXPECT_EQ(entity.getExportEntity(), creator.made);
    EXPECT_EQ(creator.made->getEntity(), &entity);

    Plain without(kNullId, nullptr);
    EXPECT_EQ(without.getExportEntity(), nullptr);
}

TEST(Entity, NamesAreCopiedAndANullNameKeepsTheOldOne) {
    Plain parent;
    Plain child(kNullId, &parent);
    EXPECT_EQ(child.getParent(), &parent);
    EXPECT_EQ(child.setParent(nullptr), &parent);
    char text[] = "Point.1";
    child.setName(text);
    text[0] = 'X';
    EXPECT_STREQ(child.getName(), "Point.1");
    child.setName(nullptr);
    EXPECT_STREQ(child.getName(), "Point.1");
}

TEST(Entity, WithoutARecordNothingIsKnown) {
    enableFeatureReading();
    Plain entity;
    EXPECT_EQ(entity.getId(), kNullId);
    EXPECT_STREQ(entity.getName(), "");
    EXPECT_EQ(entity.getLayer(), -1);
    int rgb[3] = {7, 7, 7};
    EXPECT_EQ(entity.getColor(rgb), 0);
    EXPECT_EQ(entity.getShowState(), -1);
    // A state set by hand holds without a record, where it read -1 before.
    entity.setShowState(0);
    EXPECT_EQ(entity.getShowState(), 0);
    disableFeatureReading();
    EXPECT_STREQ(entity.getName(), "");
}

}  // namespace
