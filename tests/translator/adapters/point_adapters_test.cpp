/*
 * Exports points through the adapters for three kinds of point and checks what lands in the
 * neutral representation. Each test runs once per kind, on a test entity that is linked to its
 * adapter both ways, so exportEntity on the entity leads to the items of driver.rep. Options sit
 * in a shared manager: they are registered before the session is built and removed after the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/model/kestrel_options.h"
#include "host/model/points.h"
#include "reader/entities/c5_point_entities.h"
#include "reader/storage/reader_state.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/c5_options.h"
#include "translator/cv5_catia_v5_import.h"

namespace {

using oxTranslatorCATIA5::catia5Import;
using oxTranslatorCATIA5::catiaV5InputOptions;

// A point entity of any of the three kinds, whose coordinates the test gives.
class GivenPoint : public CC5PointBaseEntity {
public:
    GivenPoint(int type, int32_t id, bool found, double x = 0.0, double y = 0.0, double z = 0.0)
        : CC5PointBaseEntity(id, nullptr), type_(type), found_(found), xyz_{x, y, z}
    {
        setName("Point.7");
        setShowState(1);
        oxTranslatorCATIA5::C5K_EntityCreator creator;
        // The creator picks the adapter by type, and the adapter is then handed a pointer to this
        // object, so the entity must stay in place while it is exported.
        setExportEntity(creator.create(type));
        if (getExportEntity())
            getExportEntity()->setEntity(this);
    }
    int getType() const override { return type_; }
    int getCoordinates(double xyz[3]) override
    {
        // Returning 0 leaves xyz unwritten, so a caller may read the array only after a 1.
        if (!found_)
            return 0;
        for (int i = 0; i < 3; ++i)
            xyz[i] = xyz_[i];
        return 1;
    }

private:
    int type_;
    bool found_;
    double xyz_[3];
};

using Driver = cv5test::TranslatorSession;

class PointAdapters : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override
    {
        // The manager is shared by the whole process, so options that switch points off would
        // otherwise reach the tests that run next.
        oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
            oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
    }
    static std::string failure(int type)
    {
        switch (type) {
        case kEntityPoint:
            return "Could not convert 3D Point Point.7.\n";
        case kEntityPointOnCurve:
            return "Could not convert Point On Curve Point.7.\n";
        default:
            return "Could not convert Point On Surface Point.7.\n";
        }
    }
};

TEST_P(PointAdapters, APointIsConvertedOnceAndReusedByItsId) {
    Driver driver;
    GivenPoint first(GetParam(), 31, true, 1.0, 2.0, 3.0);
    EXPECT_EQ(first.exportEntity(), 1);
    ASSERT_EQ(driver.rep->getItems().size(), 1u);
    auto point = driver.rep->getItems()[0].dynamicCast<oxModelDefn::cartesian_point>();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->getPoint().y, 2.0);
    EXPECT_EQ(point->getStepID(), 31);
    EXPECT_EQ(point->getName()->getText().asMultibyte(), "Point.7");

    GivenPoint again(GetParam(), 31, true, 9.0, 9.0, 9.0);
    // The constructor gave both entities the same name, so only a new one can show that reuse
    // leaves the first point's name alone.
    again.setName("Other");
    EXPECT_EQ(again.exportEntity(), 1);
    EXPECT_EQ(driver.rep->getItems().size(), 1u) << "the point made before is not added again";
    EXPECT_EQ(point->getName()->getText().asMultibyte(), "Point.7");
}

TEST_P(PointAdapters, APointWithoutCoordinatesFailsWithItsMessage) {
    Driver driver;
    cv5test::OutputCapture capture;
    GivenPoint missing(GetParam(), 32, false);
    EXPECT_EQ(missing.exportEntity(), 0);
    EXPECT_EQ(capture.text(), failure(GetParam()));
    EXPECT_TRUE(driver.rep->getItems().isEmpty());
}

TEST_P(PointAdapters, WithoutWantPointsNothingIsConverted) {
    auto options = std::make_unique<catiaV5InputOptions>();
    cv5test::OutputCapture quiet;
    options->setWantPoints(false);
    oxModelDefn::kestrel_option_manager::getInstance()->registerOptions(std::move(options));
    Driver driver;
    // Its coordinates are available, so the empty result is due to the option; a skipped point
    // still returns 1, where a failed one returns 0.
    GivenPoint point(GetParam(), 33, true);
    EXPECT_EQ(point.exportEntity(), 1);
    EXPECT_TRUE(driver.rep->getItems().isEmpty());
}

TEST_P(PointAdapters, AnEntityOfAnotherKindIsRefused) {
    Driver driver;
    oxTranslatorCATIA5::C5K_EntityCreator creator;
    std::unique_ptr<CC5ExportEntity> adapter(creator.create(GetParam()));
    GivenPoint other(kEntityAxisSystem, 34, true);
    adapter->setEntity(&other);
    EXPECT_EQ(adapter->beginExport(), 0);
    // This tries the null case and also leaves the adapter without a pointer to other, which is
    // destroyed before the adapter is.
    adapter->setEntity(nullptr);
    EXPECT_EQ(adapter->beginExport(), 0);
    EXPECT_EQ(adapter->endExport(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PointAdapters,
                         ::testing::Values(kEntityPoint, kEntityPointOnCurve, kEntityPointOnSurface));

}  // namespace
