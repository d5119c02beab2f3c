#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "reader/entities/c5_entity.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/adapters/c5k_skin.h"
#include "translator/adapters/c5k_surface.h"

namespace {

using oxTranslatorCATIA5::C5K_EntityCreator;

class Typed : public CC5Entity {
public:
    explicit Typed(int type) : type_(type) {}
    int getType() const override { return type_; }

private:
    int type_;
};

TEST(EntityCreator, ContainersGetAdaptersThatCheckTheirEntity) {
    C5K_EntityCreator creator;
    struct Case {
        int code;
        bool checksType;  // refuses an entity of another type
    };
    const Case cases[] = {{kEntityCurveGroup, false}, {kEntitySurfaceGroup, false}, {kEntitySolidGroup, true},
                          {kEntityAxisSystem, false}, {kEntityBody, true},          {kEntitySolid, true},
                          {kEntityPart, true}};
    for (const Case& c : cases) {
        std::unique_ptr<CC5ExportEntity> adapter(creator.create(c.code));
        ASSERT_TRUE(adapter) << c.code;
        Typed own(c.code);
        // The next number is enough to be a different type. The same adapter is used again, so
        // setEntity must replace the entity set before.
        Typed other(c.code + 1);
        adapter->setEntity(&own);
        EXPECT_EQ(adapter->beginExport(), 1) << c.code;
        EXPECT_EQ(adapter->endExport(), 1) << c.code;
        adapter->setEntity(&other);
        EXPECT_EQ(adapter->beginExport(), c.checksType ? 0 : 1) << c.code;
        // A null entity counts as a wrong type for the adapters that check, while the others still
        // return 1.
        adapter->setEntity(nullptr);
        EXPECT_EQ(adapter->beginExport(), c.checksType ? 0 : 1) << c.code;
        EXPECT_EQ(adapter->endExport(), c.checksType ? 0 : 1) << c.code;
    }
}

// A face adapter refuses anything but a face of its own code.
TEST(EntityCreator, FacesAndSkinsGetTheirAdapters) {
    C5K_EntityCreator creator;
    for (int code : {1200, 1201, 1202, 1203, 1204, 1210, 1211, 1212, 1214, 1215, 1216, 1231, 1241, 1242, 1243, 1244,
                     1246, 1251}) {
        std::unique_ptr<CC5ExportEntity> adapter(creator.create(code));
        ASSERT_TRUE(dynamic_cast<oxTranslatorCATIA5::C5K_Surface*>(adapter.get())) << code;
        // The code matches but the object is not a bounded surface, so a refusal here shows that
        // the adapter looks at more than the number.
        Typed notAFace(code);
        adapter->setEntity(&notAFace);
        EXPECT_EQ(adapter->beginExport(), 0) << code;
    }
    std::unique_ptr<CC5ExportEntity> skin(creator.create(kEntitySkin));
    EXPECT_TRUE(dynamic_cast<oxTranslatorCATIA5::C5K_Skin*>(skin.get()));
    // No entity has been set on the skin adapter, so both steps refuse.
    EXPECT_EQ(skin->beginExport(), 0);
    EXPECT_EQ(skin->endExport(), 0);
}

TEST(EntityCreator, KindsThatAreNotConvertedGetNoAdapter) {
    C5K_EntityCreator creator;
    // 231 gets no adapter although 1231 does in the test above. Naming the element type lets named
    // constants and plain numbers share one list.
    for (int code : std::initializer_list<int>{0, kEntityPointGroup, kEntityLayerFilter, kEntityCgmBody, kEntityMeshTriangleSet,
                     kEntityMeshVertexSet, kEntityMultiPoint, 100, 231, 5001, -1}) {
        std::unique_ptr<CC5ExportEntity> adapter(creator.create(code));
        EXPECT_FALSE(adapter) << code;
    }
}

}  // namespace
