#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reader/entities/c5_entity_group.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/features/feature_model_fixture.h"
#include "tests/reader/storage/part_document_fixture.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/mfbrp_section_writer.h"
#include "tests/support/section_feature_fixtures.h"

using namespace cv5test;

namespace {

constexpr int kLink = 23;

// The geometrical sets of the part, by what they hold: two solids S1 and S2,
// and the sets over them.
struct Groups {
    int32_t first = 0;       // S1, with an item
    int32_t again = 0;       // S1, with an item
    int32_t itemless = 0;    // S1, without items
    int32_t other = 0;       // S2, with an item
    int32_t both = 0;        // S1 and S2, with an item
    int32_t points = 0;      // a point body: no solid group
};

// A solid over a body over a skin of one face.
int32_t addSolid(BRepWriter& brep, int32_t plane, double u0)
{
    return brep.solid(brep.skin({brep.rectangleFace(plane, u0, u0 + 1, 0, 1)}));
}

// A set over the members with one item or none.
int32_t addGroup(BRepWriter& brep, const std::vector<int32_t>& members, bool withItem)
{
    const int32_t tag = brep.next();
    CgmPayloadWriter payload = brep.writer.payload().refs(members).int32(0);
    payload.byte(withItem ? 1 : 0);
    for (int w = 0; withItem && w < 6; ++w)
        payload.int32(w);
    brep.writer.addRecord(500, tag, payload);
    return tag;
}

std::vector<uint8_t> geometry(Groups& groups)
{
    BRepWriter brep;
    brep.writer.releaseTag = "V5R10";
    brep.writer.newerLayout = false;
    const int32_t plane = brep.plane();
    const int32_t s1 = addSolid(brep, plane, 0);
    const int32_t s2 = addSolid(brep, plane, 1);
    const int32_t point = brep.next();
    brep.writer.addRecord(524, point, brep.writer.payload().refs({}).int16(0));
    groups.first = addGroup(brep, {s1}, true);
    groups.again = addGroup(brep, {s1}, true);
    groups.itemless = addGroup(brep, {s1}, false);
    groups.other = addGroup(brep, {s2}, true);
    groups.both = addGroup(brep, {s1, s2}, true);
    groups.points = addGroup(brep, {point}, true);
    return brep.writer.build();
}

// Each body's result X (its "ResultOUT") has a result R2 of its own; the items
// of the naming section put X on the first set and R2 on the set of the case.
struct Case {
    const char* what;
    int32_t groupOfResult;  // 0: R2 has no item
    bool resultStands;       // R2 is selected rather than X
};

SectionFeature solidFeature(int32_t id, std::vector<SectionAttribute> attributes = {})
{
    SectionFeature solid = typedFeature("Solid", id, kCatalogMechMod, kTypeSolid);
    solid.attributes = std::move(attributes);
    return solid;
}

class SolidGroups : public ::testing::Test {
protected:
    void SetUp() override { enableFeatureReading(); }
    void TearDown() override
    {
        part_.reset();
        disableFeatureReading();
        setReaderError(kReaderErrorNone);
    }
    std::unique_ptr<CC5PartEntity> part_;
    std::unique_ptr<TemporaryFile> file_;
};

TEST_F(SolidGroups, ASetsResultStandsForItsBodyWhenItHoldsTheSameSolidsAndHasItems)
{
    Groups groups;
    const std::vector<uint8_t> cgm = geometry(groups);
    const std::vector<Case> cases = {
        {"same solids, with items", groups.again, true},
        {"same solids, without items", groups.itemless, false},
        {"another solid", groups.other, false},
        {"more solids", groups.both, false},
        {"a set of points", groups.points, false},
        {"no item", 0, false},
    };
    // Body 10 + k has the result X = 40 + 2k, whose result is R2 = 41 + 2k.
    std::vector<int32_t> bodies;
    std::vector<SectionFeature> features;
    MFBrpSectionWriter naming;
    for (size_t k = 0; k < cases.size(); ++k) {
        const int32_t body = 10 + static_cast<int32_t>(k);
        const int32_t x = 40 + 2 * static_cast<int32_t>(k);
        bodies.push_back(body);
        SectionFeature b = bodyFeature("Body", body, {x});
        b.attributes.push_back({"ResultOUT", kLink, {x}});
        features.push_back(b);
        features.push_back(solidFeature(x, {{"ResultOUT", kLink, {x + 1}}}));
        features.push_back(solidFeature(x + 1));
        naming.addItem({x, x, 0, {}, {{2, groups.first}}});
        if (cases[k].groupOfResult != 0)
            naming.addItem({x + 1, x + 1, 0, {}, {{2, cases[k].groupOfResult}}});
    }
    FeatureSectionWriter section;
    section.addFeature(partFeature(bodies, 10));
    for (const SectionFeature& f : features)
        section.addFeature(f);
    file_ = writeDocument("groups.CATPart",
                          {{"CGMGeom", cgm}, {"CATPrtCont", section.build()}, {"CATMFBRP", naming.build()}});
    part_ = std::make_unique<CC5PartEntity>(file_->path().c_str());
    ASSERT_EQ(getReaderError(), kReaderErrorNone);
    const CC5FeatureContainer& container = *getPartContainer();

    for (int32_t solidGroup : {groups.first, groups.again, groups.itemless, groups.other, groups.both}) {
        const CC5EntityGroup* group = container.findSolidGroup(solidGroup);
        ASSERT_NE(group, nullptr) << solidGroup;
        EXPECT_EQ(group->getTag(), solidGroup);
    }
    EXPECT_EQ(container.findSolidGroup(groups.points), nullptr) << "only solid groups are kept";
    EXPECT_EQ(container.findSolidGroup(999), nullptr);

    std::vector<int32_t> expected;
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        const int32_t x = 40 + 2 * static_cast<int32_t>(k);
        EXPECT_EQ(container.sameSolidContents(x, x + 1), cases[k].groupOfResult == groups.again ||
                                                              cases[k].groupOfResult == groups.itemless);
        EXPECT_EQ(container.sameSolidContents(x + 1, x), container.sameSolidContents(x, x + 1));
        EXPECT_TRUE(container.solidGroupHasItems(x));
        EXPECT_EQ(container.solidGroupHasItems(x + 1), cases[k].groupOfResult != 0 &&
                                                           cases[k].groupOfResult != groups.itemless &&
                                                           cases[k].groupOfResult != groups.points);
        expected.push_back(cases[k].resultStands ? x + 1 : x);
    }
    EXPECT_EQ(container.getResultIds(), expected);
}

}  // namespace
