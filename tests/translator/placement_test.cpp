/*
 * Checks how the twelve numbers of a transformation become a placement and three scale factors,
 * and how a component is hung into its parent with them. The numbers are three axes, at 0 to 2, 3
 * to 5 and 6 to 8, followed by the origin at 9 to 11. Axis lengths and handedness go into the
 * scale, which a mapped item carries only when the axes are not unit and right-handed. The last
 * test builds a placement from an origin and two vectors instead.
 */
#include <gtest/gtest.h>

#include "host/model/placements.h"
#include "host/model/representation.h"
#include "translator/catia5_import.h"

namespace {

using oxTranslatorCATIA5::catia5Import;

class Placer : public catia5Import {
public:
    using catia5Import::createPlacement;
    using catia5Import::processTransformation;
};

ox::Reference<oxModelDefn::geometric_shape_representation> representation()
{
    return new oxModelDefn::geometric_shape_representation(nullptr, nullptr);
}

TEST(Placement, TheIdentityWithinToleranceIsTheOriginPlacement) {
    const double nearIdentity[12] = {1.0 + 1e-10, 1e-10, 0, 0, 1, 0, 0, 0, 1 - 1e-10, 0, -1e-10, 0};
    // The 7 marks an untouched scale: even a write of 1 would show in the check of scale[0].
    double scale[3] = {7, 7, 7};
    auto placement = Placer::createPlacement(nearIdentity, scale);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->getLocation()->getPoint().y, 0.0) << "the origin placement, not the given one";
    EXPECT_EQ(placement->getAxis()->getRatios().z, 1.0);
    EXPECT_EQ(scale[0], 7) << "the identity leaves the scale alone";
}

TEST(Placement, ScaleIsTheAxisLengthsNegatedForAMirror) {
    struct Case {
        double m[12];
        double scale[3];
    };
    // A mirror shows when the first two axes crossed point away from the third. In the fourth case
    // (0,0,3) cross (0,2,0) is (-6,0,0), against (1,0,0), so the lengths 3, 2 and 1 are all
    // negated.
    const Case cases[] = {
        {{0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 30}, {1, 1, 1}},
        {{2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}, {2, 2, 2}},
        {{1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 5}, {-1, -1, -1}},
        {{0, 0, 3, 0, 2, 0, 1, 0, 0, 0, 0, 0}, {-3, -2, -1}},
        // Stored rotations are unit only to about 1e-13: that is unit.
        {{1 + 1e-13, 0, 0, 0, 0, 1 - 1e-13, 0, -1, 0, 1, 2, 3}, {1, 1, 1}},
        {{-1, 0, 0, 0, 1 + 1e-13, 0, 0, 0, 1, 0, 0, 0}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        double scale[3] = {1, 1, 1};
        auto placement = Placer::createPlacement(c.m, scale);
        ASSERT_TRUE(placement);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(scale[i], c.scale[i]);
        EXPECT_DOUBLE_EQ(placement->getLocation()->getPoint().x, c.m[9]);
        // The directions keep the axes as given, neither normalised nor negated: the second case
        // expects 2 here and the third -1.
        EXPECT_DOUBLE_EQ(placement->getAxis()->getRatios().z, c.m[8]);
        EXPECT_DOUBLE_EQ(placement->getRefDirection()->getRatios().x, c.m[0]);
    }
}

TEST(Placement, AComponentIsMappedIntoItsParentWithScaleOnlyWhenNeeded) {
    Placer placer;
    auto parent = representation();
    auto component = representation();
    const double moved[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0};
    auto item = placer.processTransformation(parent, component, moved);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->hasScale());
    // The order matters: the target placement goes in before the item that refers to it, so the
    // checks below take item 0 as the target and item 1 as the mapped item.
    ASSERT_EQ(parent->getItems().size(), 2u) << "the target placement and the mapped item";
    EXPECT_EQ(parent->getItems()[1], item);
    ASSERT_EQ(component->getItems().size(), 1u) << "the origin placement";
    EXPECT_EQ(item->getMappingSource()->getMappedRepresentation(), component);
    EXPECT_EQ(item->getMappingSource()->getMappingOrigin(), component->getItems()[0]);
    EXPECT_EQ(item->getMappingTarget(), parent->getItems()[0]);

    const double doubled[12] = {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
    auto scaled = placer.processTransformation(parent, component, doubled);
    ASSERT_TRUE(scaled);
    EXPECT_TRUE(scaled->hasScale());

    // The axis lengths are all 1, so a look at lengths alone would find no scale; only the
    // handedness gives the factors of -1.
    const double mirrored[12] = {-1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    auto mirror = placer.processTransformation(parent, component, mirrored);
    ASSERT_TRUE(mirror);
    ASSERT_TRUE(mirror->hasScale()) << "a mirror of unit axes is no rigid placement";
    double x, y, z;
    mirror->getScale(x, y, z);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(z, -1);

    // The parent must be a geometric_shape_representation: with a plain shape_representation the
    // result is empty.
    auto plain = ox::Reference<oxModelDefn::shape_representation>(new oxModelDefn::shape_representation(nullptr, nullptr));
    EXPECT_FALSE(placer.processTransformation(plain, component, moved));
}

}  // namespace

namespace {

TEST(Placement, AFramePlacesItsAxisAlongUCrossV) {
    // U is y and V is z, so the result differs from the default axes, and crossing them in the
    // wrong order would give an axis x of -1.
    const double origin[3] = {1, 2, 3};
    const double u[3] = {0, 1, 0};
    const double v[3] = {0, 0, 1};
    auto placement = oxTranslatorCATIA5::createPlacementFromFrame(origin, u, v);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->getLocation()->getPoint().z, 3.0);
    EXPECT_EQ(placement->getAxis()->getRatios().x, 1.0) << "y cross z is x";
    EXPECT_EQ(placement->getRefDirection()->getRatios().y, 1.0) << "the reference direction is U";
}

}  // namespace
