/*
 * Loads a small part of nested features and checks the owner names and ids that a path object
 * collects for a feature id, the nearest owner at index 0. The single test then varies the id and
 * the global reader error, since both decide whether the path has entries.
 */
#include <gtest/gtest.h>

#include "reader/entities/c5_name_path.h"
#include "reader/storage/reader_state.h"
#include "tests/reader/features/feature_model_fixture.h"
#include "tests/support/section_feature_fixtures.h"

using namespace cv5test;

namespace {

class NamePath : public PartSectionTest {};

// A pad in Body.3, which stands in Geometrical Set.2.
TEST_F(NamePath, OwnersInnermostFirst)
{
    // The chain goes by parent ids: pad 35 lies in 20, and 20 in 40. The expected names join a
    // type's name with the instance, so "MechanicalTool" with instance 3 reads "Body.3".
    SectionFeature set = bodyFeature("Open_body", 40, {20}, kTypeGeometricalSet);
    set.instance = 2;
    SectionFeature body = bodyFeature("MechanicalTool", 20, {35}, kTypeMechanicalTool);
    body.instance = 3;
    body.parents = {40};
    load({partFeature({10, 40}, 10), bodyFeature("PartBody", 10, {}), set, body,
          typedFeature("Pad", 35, kCatalogPartDesign, 1, {20})});

    const CC5NamePath path(35);
    ASSERT_EQ(path.getCount(), 2);
    EXPECT_STREQ(path.getName(0), "Body.3");
    EXPECT_EQ(path.getId(0), 20);
    EXPECT_STREQ(path.getName(1), "Geometrical Set.2");
    EXPECT_EQ(path.getId(1), 40);
    for (int outside : {-1, 2}) {
        EXPECT_EQ(path.getName(outside), nullptr) << outside;
        EXPECT_EQ(path.getId(outside), -1) << outside;
    }

    const struct {
        const char* what;
        int32_t id;
        int error;
    } empty[] = {
        {"an unknown feature", 99, kReaderErrorNone},
        {"a feature without owner", 40, kReaderErrorNone},
        {"a reader error", 35, kReaderErrorMFBrp},
    };
    for (const auto& c : empty) {
        SCOPED_TRACE(c.what);
        // Must precede the construction: id 35 gave two entries above, and the error alone empties
        // its path.
        setReaderError(c.error);
        const CC5NamePath none(c.id);
        EXPECT_EQ(none.getCount(), 0);
        EXPECT_EQ(none.getName(0), nullptr);
        EXPECT_EQ(none.getId(0), -1);
    }
    setReaderError(kReaderErrorTessellated);
    EXPECT_EQ(CC5NamePath(35).getCount(), 2) << "a tessellation error leaves the names";
    EXPECT_EQ(CC5NamePath().getCount(), 0);
}

}  // namespace
