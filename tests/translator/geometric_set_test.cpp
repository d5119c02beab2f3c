#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/model/conics.h"
#include "host/model/elementary_surfaces.h"
#include "host/model/placements.h"
#include "host/model/points.h"
#include "host/model/shells.h"
#include "translator/catia5_import.h"

namespace {

using oxTranslatorCATIA5::catia5Import;
namespace m = oxModelDefn;

ox::Reference<m::plane> plane()
{
    return new m::plane(m::create_axis2_placement_3d_at_origin());
}

ox::Reference<m::closed_shell> emptyShell()
{
    return new m::closed_shell(ox::vector<ox::Reference<m::face>>());
}

// Each item goes into a fresh set, which then holds it, or holds nothing.
TEST(GeometricSet, ItemsJoinBySortAndOthersStayOut)
{
    ox::Reference<m::cartesian_point> point = new m::cartesian_point(1.0, 2.0, 3.0);
    const struct {
        const char* what;
        ox::Reference<m::representation_item> item;
        bool added;
    } cases[] = {
        {"a nested set", new m::geometric_set(), true},
        {"a solid", new m::manifold_solid_brep(emptyShell()), true},
        {"a surface model", new m::shell_based_surface_model(), true},
        {"a surface", plane(), true},
        {"a point is no surface", point, false},
        {"a curve is no surface", new m::line(point, new m::vector(new m::direction(1.0, 0.0, 0.0), 1.0)), false},
        {"an open shell is no surface", new m::open_shell(ox::vector<ox::Reference<m::face>>()), false},
        {"no item", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ox::Reference<m::geometric_set> set = new m::geometric_set();
        catia5Import::addItemToGeometricSet(c.item, set);
        ASSERT_EQ(set->getNumItems(), c.added ? 1u : 0u);
        if (c.added) {
            EXPECT_EQ(static_cast<const m::representation_item*>(set->getItems()[0].get()), c.item.get());
        }
    }
    catia5Import::addItemToGeometricSet(plane(), nullptr);  // no set: nothing happens
}

// A set never comes to hold itself, however deep the nesting.
TEST(GeometricSet, NoSetIsNestedIntoItself)
{
    ox::Reference<m::geometric_set> outer = new m::geometric_set();
    ox::Reference<m::geometric_set> middle = new m::geometric_set();
    ox::Reference<m::geometric_set> inner = new m::geometric_set();
    catia5Import::addItemToGeometricSet(middle, outer);
    catia5Import::addItemToGeometricSet(inner, middle);
    ASSERT_EQ(outer->getNumItems(), 1u);
    ASSERT_EQ(middle->getNumItems(), 1u);
    for (const auto& set : {outer, middle, inner}) {
        catia5Import::addItemToGeometricSet(outer, set);
        catia5Import::addItemToGeometricSet(set, set);
    }
    EXPECT_EQ(outer->getNumItems(), 1u);
    EXPECT_EQ(middle->getNumItems(), 1u);
    EXPECT_EQ(inner->getNumItems(), 0u);
    catia5Import::addItemToGeometricSet(inner, outer);
    EXPECT_EQ(outer->getNumItems(), 2u) << "a set may sit in two places of one tree";
}

}  // namespace
