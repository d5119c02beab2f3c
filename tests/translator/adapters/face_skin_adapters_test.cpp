/*
 * Exports small B-reps through the face and skin adapters and checks the neutral entities made,
 * the messages printed and the items added to the representation. Each test writes its records
 * with BRepWriter, loads them, and only then builds reader entities, addressing each record by the
 * index of its tag. Exporting an entity runs its adapter, which gets its bounds from the fixture's
 * creator and leaves its result in the importer's processed map, where the tests look it up. That
 * map and the representation outlive a single case, so cases that share records clear the map and
 * count items from where they stood.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/model/b_spline_surface.h"
#include "host/model/kestrel_options.h"
#include "host/model/elementary_surfaces.h"
#include "host/model/shells.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/face_adapter_fixtures.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_skin.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/c5_options.h"

// The face adapters and the skin adapter over small B-reps, with the bounds
// that the loops of each face hand in given by the test.
namespace {

using cv5test::BRepWriter;
using oxTranslatorCATIA5::C5K_Skin;
using oxTranslatorCATIA5::C5K_Surface;
using oxTranslatorCATIA5::catia5Import;

using Owner = cv5test::AdaptedOwner;
using cv5test::anyBound;

// A cone of half-angle pi/6 and radius 1 on the frame X, Y, zSign Z.
std::vector<double> cone(double zSign)
{
    // With zSign = -1 the third axis is (0, 0, -1) while X cross Y is (0, 0, 1), which makes the
    // frame left-handed.
    return {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, zSign, kGeomPi / 3, 1, 0, 2 * kGeomPi, 0, 3, 1, 1, 0, 0, 0};
}

// Record 0 is a vertex: id 0 is none to the translator's maps.
void skipRecordZero(BRepWriter& w) { cv5test::addLeafRecord(w.writer, 510, w.next()); }

class FaceAndSkinAdapters : public ::testing::Test {
protected:
    // The creator is global. The one it replaces is kept so that TearDown can put it back before
    // creator_ is destroyed with the fixture.
    void SetUp() override { previous_ = setExportEntityCreator(&creator_); }
    void TearDown() override
    {
        setExportEntityCreator(previous_);
        cv5test::forgetCgmDocument();
        // The option manager is a singleton, so options under this input name would otherwise
        // carry over into the next test.
        oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
            oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
    }
    // The importer files its results under record indices, not writer tags. The reference is empty
    // when nothing was made for the record.
    ox::Reference<oxModelDefn::entity> processed(int32_t tag) const
    {
        return catia5Import::getImporter()->getProcessedItem(BRepWriter::index(tag));
    }

    cv5test::TranslatorSession driver_;
    // Its bounds are keyed by the face's record index. A face with no entry gets no bound, which
    // is how the tests make a chosen face fail.
    cv5test::HandedBounds creator_;
    CC5ExportEntityCreator* previous_ = nullptr;
};

// The flag is true for a face the skin uses reversed (or does not list) and
// turned about on a mirrored frame, whose neutral cone lies on the reader's Z.
TEST_F(FaceAndSkinAdapters, OrientationFlagFollowsTheSkinsMarkAndTheFramesHand)
{
    BRepWriter w;
    skipRecordZero(w);
    const int32_t plane = w.plane();
    const int32_t planeFace = w.rectangleFace(plane, 0, 1, 0, 1);
    const int32_t leftCone = w.surface(202, cone(-1));
    const int32_t coneFace = w.rectangleFace(leftCone, 0, 1, 0, 1);
    // Both skins list the same two faces and differ only in their marks, so any difference in the
    // flag comes from the mark alone.
    const int32_t kept = w.skin({planeFace, coneFace}, {1, 1});
    const int32_t reversed = w.skin({planeFace, coneFace}, {-1, -1});
    w.load();
    Owner body(kEntityBody);

    const struct {
        const char* what;
        int32_t skin;  // 0: the face stands under the body
        int index;
        int reversedInSkin;
        bool leftHanded, flag;
    } cases[] = {
        {"plane kept", kept, 0, 0, false, false},         {"plane reversed", reversed, 0, 1, false, true},
        {"plane outside a skin", 0, 0, -1, false, true},  {"left cone kept", kept, 1, 0, true, true},
        {"left cone reversed", reversed, 1, 1, true, false}, {"left cone outside a skin", 0, 1, -1, true, false},
    };
    for (const auto& c : cases) {
        // Declared before the face so that it is destroyed after it, since the face may have been
        // obtained from this skin.
        std::unique_ptr<CC5SkinEntity> skin;
        std::unique_ptr<CC5GeomBoundedSurface> face;
        if (c.skin) {
            skin = std::make_unique<CC5SkinEntity>(BRepWriter::index(c.skin), &body);
            face.reset(skin->getFace(c.index));
        } else {
            // Outside a skin the index only picks the surface: 0 the plane of type 200, 1 the cone
            // of type 202.
            face = CC5GeomFactory().createBoundedSurface(c.index ? 202 : 200,
                                                         BRepWriter::index(c.index ? coneFace : planeFace), &body);
        }
        ASSERT_TRUE(face) << c.what;
        // Three answers are possible: 0 for a face the skin keeps, 1 for one it reverses and -1
        // for one that stands in no skin.
        EXPECT_EQ(face->isReversedInSkin(), c.reversedInSkin) << c.what;
        EXPECT_EQ(C5K_Surface::isLeftHandedFace(face.get()), c.leftHanded) << c.what;
        // A nonzero answer above and a left-handed frame each turn the flag once, so together they
        // cancel. The left cone gives true when kept (0, left-handed) and false when reversed (1,
        // left-handed) or outside a skin (-1, left-handed).
        EXPECT_EQ(C5K_Surface::orientationFlag(face.get()), c.flag) << c.what;
    }
}

TEST_F(FaceAndSkinAdapters, ASkinBecomesASolidOrASurfaceModelOfTheFacesThatArrived)
{
    BRepWriter w;
    skipRecordZero(w);
    const int32_t plane = w.plane();
    const int32_t planeFace = w.rectangleFace(plane, 0, 1, 0, 1);
    const int32_t leftCone = w.surface(202, cone(-1));
    const int32_t coneFace = w.rectangleFace(leftCone, 0, 1, 0, 1);
    // The plane is kept and the left-handed cone reversed, so both orientation flags come out
    // false: nothing turns the first, and two turns cancel on the second.
    const int32_t skinTag = w.skin({planeFace, coneFace}, {1, -1});
    w.load();

    enum Item { kSolid, kSurfaceModel, kNone };
    // A solid needs both an owning body and all faces of the skin. A body's skin with a face
    // missing falls back to a surface model, a surface group gets a surface model even when
    // complete, and a skin without any face gets no item.
    const struct {
        const char* what;
        int owner;
        bool planeBound, coneBound;
        Item item;
        std::vector<bool> flags;
        std::string messages;
    } cases[] = {
        {"under a body", kEntityBody, true, true, kSolid, {false, false}, ""},
        {"under a surface group", kEntitySurfaceGroup, true, true, kSurfaceModel, {false, false}, ""},
        {"a face of a body missing", kEntityBody, true, false, kSurfaceModel, {false},
         "Could not convert Conical Face .\nWarning: Skin  has 1 of 2 faces; written as an open shell\n"},
        {"no face", kEntityBody, false, false, kNone, {},
         "Could not convert Planar Face .\nCould not convert Conical Face .\nCould not convert Skin .\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases export the same records, so without this a later case would find the item of
        // an earlier one. The representation keeps its items, which is why they are counted from
        // itemsBefore.
        catia5Import::getImporter()->clearProcessedID();
        const size_t itemsBefore = driver_.rep->getItems().size();
        // Bounds left by the previous case would let a face succeed that this case wants to fail.
        creator_.bounds.clear();
        if (c.planeBound)
            creator_.bounds[BRepWriter::index(planeFace)] = {anyBound()};
        if (c.coneBound)
            creator_.bounds[BRepWriter::index(coneFace)] = {anyBound()};
        Owner owner(c.owner);
        cv5test::OutputCapture messages;
        CC5SkinEntity skin(BRepWriter::index(skinTag), &owner);
        skin.exportEntity();
        EXPECT_EQ(messages.text(), c.messages);

        // Holds in every case, even where the plane's face fails: the surface is recorded on its
        // own and does not wait for the face.
        EXPECT_TRUE(processed(plane).dynamicCast<oxModelDefn::plane>()) << "the surface under its record";
        EXPECT_EQ(bool(processed(planeFace).dynamicCast<oxModelDefn::face_surface>()), c.planeBound);
        ox::Reference<oxModelDefn::entity> item = processed(skinTag);
        if (c.item == kNone) {
            EXPECT_FALSE(item);
            EXPECT_EQ(driver_.rep->getItems().size(), itemsBefore);
            continue;
        }
        ASSERT_EQ(driver_.rep->getItems().size(), itemsBefore + 1);
        // The representation and the processed map must hold the same object, not two equal ones.
        EXPECT_EQ(ox::Reference<oxModelDefn::entity>(driver_.rep->getItems()[itemsBefore]), item);
        ox::Reference<oxModelDefn::connected_face_set> shell;
        if (c.item == kSolid) {
            auto solid = item.dynamicCast<oxModelDefn::manifold_solid_brep>();
            ASSERT_TRUE(solid);
            shell = solid->getOuter();
        } else {
            auto model = item.dynamicCast<oxModelDefn::shell_based_surface_model>();
            ASSERT_TRUE(model);
            ASSERT_EQ(model->getNumShells(), 1u);
            shell = model->getShell(0);
            EXPECT_TRUE(shell.dynamicCast<oxModelDefn::open_shell>());
        }
        ASSERT_TRUE(shell);
        // Only faces that arrived are in the shell. With the cone missing, c.flags has one entry
        // and so must the shell.
        ASSERT_EQ(shell->getFaces().size(), c.flags.size());
        for (size_t k = 0; k < c.flags.size(); ++k) {
            auto oriented = shell->getFaces()[k].dynamicCast<oxModelDefn::oriented_face>();
            ASSERT_TRUE(oriented);
            EXPECT_EQ(oriented->getOrientation(), c.flags[k]) << k;
            // The oriented face carries the step id of the face it wraps instead of one of its
            // own.
            EXPECT_EQ(oriented->getStepID(), oriented->getFaceElement()->getStepID());
        }

        // Met again, the skin reuses its item (the open shell of a solid too)
        // and adds nothing; only a face that failed fails again.
        if (c.planeBound)
            creator_.bounds[BRepWriter::index(planeFace)] = {anyBound()};
        if (c.coneBound)
            creator_.bounds[BRepWriter::index(coneFace)] = {anyBound()};
        // The bounds have been handed in again, so the faces could be converted a second time. An
        // unchanged item count therefore shows that the skin's item was reused.
        cv5test::OutputCapture againMessages;
        CC5SkinEntity again(BRepWriter::index(skinTag), &owner);
        again.exportEntity();
        // The cone is tried again because nothing was recorded for it. The warning about the open
        // shell does not come back, as the skin itself is already done.
        EXPECT_EQ(againMessages.text(), c.coneBound ? "" : "Could not convert Conical Face .\n");
        EXPECT_EQ(driver_.rep->getItems().size(), itemsBefore + 1);
        EXPECT_EQ(processed(skinTag), item);
    }
}

// Both messages name the reader surface first and the face second (names are
// not read here, so both are empty).
TEST_F(FaceAndSkinAdapters, AFaceThatCannotBeMadeSaysWhichSurfaceAndFaceFailed)
{
    BRepWriter w;
    skipRecordZero(w);
    const int32_t ruled = w.surface(243, {0});
    const int32_t ruledFace = w.rectangleFace(ruled, 0, 1, 0, 1);
    // The missing value takes the place of the major radius, so the torus can be read as a record
    // but not converted.
    const int32_t torus = w.surface(204, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, kGeomMissingValue, 1, 0, 2 * kGeomPi,
                                          0, 0, 0, 1, 0, 0, 1, 1, 0});
    const int32_t torusFace = w.rectangleFace(torus, 0, 1, 0, 1);
    // An offset that cannot be fitted (its result reference is no surface)
    // over a base that cannot be converted.
    cv5test::CgmPayloadWriter offsetPayload;
    offsetPayload.refs({1, torus});
    const int32_t offset = w.record(214, cv5test::writeOffsetSurface(offsetPayload, 2, {0, 0, 0, 0}));
    const int32_t offsetFace = w.rectangleFace(offset, 0, 1, 0, 1);
    // A B-spline record that holds no knots and poles, an extrusion of no profile.
    const int32_t spline = w.surface(231, {0});
    const int32_t splineFace = w.rectangleFace(spline, 0, 1, 0, 1);
    const int32_t extrusion = w.surface(210, {0, 0, 1, 0, 1, 1, 0, 0, 1});
    const int32_t extrusionFace = w.rectangleFace(extrusion, 0, 1, 0, 1);
    const int32_t plane = w.plane();
    // Sides of 2e6 count as no finite extent. This face is skipped rather than failed, so it
    // returns 1 with no message and no face.
    const int32_t unbounded = w.rectangleFace(plane, -1e6, 1e6, -1e6, 1e6);
    w.load();
    Owner body(kEntityBody);

    // Causes are printed before consequences. For the offset, the failed fit and the failed base
    // come first, then the surface, then the face; its last two messages are equal because surface
    // and face share one kind name. begun is the result expected of beginExport and endExport
    // alike.
    const struct {
        const char* what;
        int code;
        int32_t face;
        int begun;
        std::string messages;
    } cases[] = {
        {"ruled", 243, ruledFace, 0, "Could not convert Ruled Surface .\nCould not convert Rule Face .\n"},
        {"torus without major radius", 204, torusFace, 0,
         "Could not convert Toroidal Surface .\nCould not convert Toric Face .\n"},
        {"offset", 214, offsetFace, 0,
         "Could not evaluate Surface .\nCould not convert the base surface for Offset surface .\n"
         "Could not convert Offset Surface .\nCould not convert Offset Surface .\n"},
        {"B-spline without poles", 231, splineFace, 0,
         "Could not convert BSPline Surface .\nCould not convert BSpline Face .\n"},
        {"extrusion without profile", 210, extrusionFace, 0,
         "Could not convert Extrude Surface .\nCould not convert Extrude Face .\n"},
        {"without finite extent", 200, unbounded, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bound is supplied, so a failure can only come from the surface and not from a face
        // without bounds.
        creator_.bounds[BRepWriter::index(c.face)] = {anyBound()};
        auto face = CC5GeomFactory().createBoundedSurface(c.code, BRepWriter::index(c.face), &body);
        ASSERT_TRUE(face);
        auto* adapter = dynamic_cast<C5K_Surface*>(face->getExportEntity());
        ASSERT_TRUE(adapter);
        cv5test::OutputCapture messages;
        // The two steps are called directly, not through exportEntity, so that each result is
        // seen. endExport has to cope with a beginExport that returned 0 and must report the same.
        EXPECT_EQ(adapter->beginExport(), c.begun);
        EXPECT_EQ(adapter->endExport(), c.begun);
        EXPECT_EQ(messages.text(), c.messages);
        EXPECT_FALSE(adapter->getSurface());
        EXPECT_FALSE(processed(c.face));
    }
}

// Nothing is made, and nothing said, for the reference planes of an axis
// system and for a skin of one face without finite extent.
TEST_F(FaceAndSkinAdapters, UnboundedSkinsAreSkippedSilently)
{
    BRepWriter w;
    skipRecordZero(w);
    const int32_t plane = w.plane();
    // The three faces lie on one plane record; what makes the skins skippable here is the extent
    // of their faces, not the surface beneath.
    std::vector<int32_t> unbounded;
    for (int k = 0; k < 3; ++k)
        unbounded.push_back(w.rectangleFace(plane, -1e6, 1e6, -1e6, 1e6));
    const int32_t planes = w.skin(unbounded);
    // Uses the first of the three faces again, now alone in its skin and under a body.
    const int32_t single = w.skin({unbounded[0]});
    w.load();
    const struct {
        const char* what;
        int32_t skin;
        int owner;
    } cases[] = {{"reference planes", planes, kEntitySurfaceGroup}, {"one unbounded face", single, kEntityBody}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner(c.owner);
        cv5test::OutputCapture messages;
        CC5SkinEntity skin(BRepWriter::index(c.skin), &owner);
        // Skipping counts as success, so the result is 1 although no item is made.
        EXPECT_EQ(skin.exportEntity(), 1);
        EXPECT_EQ(messages.text(), "");
        EXPECT_FALSE(processed(c.skin));
        // Neither case adds an item, so the representation can be expected to be empty without a
        // count taken beforehand.
        EXPECT_TRUE(driver_.rep->getItems().isEmpty());
    }
}

// A skin that reports a colour of its own.
class ColouredSkin : public CC5SkinEntity {
public:
    ColouredSkin(int32_t record, CC5Entity* parent, bool coloured) : CC5SkinEntity(record, parent), coloured_(coloured)
    {
        // The name is set whether or not the skin is coloured, so a missing name on the item shows
        // that the skin's name was passed over, not that it had none.
        setName("Skin.1");
    }
    int getColor(int rgb[3]) override
    {
        // Without a colour, rgb is left untouched and the result 0 tells the caller not to read
        // it.
        if (!coloured_)
            return 0;
        rgb[0] = 255;
        rgb[1] = 0;
        rgb[2] = 0;
        return 1;
    }

private:
    bool coloured_;
};

// A skin coloured by itself keeps its own name and colour on its item; any
// other takes its first face's (which has neither here).
TEST_F(FaceAndSkinAdapters, ASkinWithAColourOfItsOwnNamesAndColoursItsItem)
{
    BRepWriter w;
    skipRecordZero(w);
    const int32_t plane = w.plane();
    const int32_t face = w.rectangleFace(plane, 0, 1, 0, 1);
    const int32_t skinTag = w.skin({face});
    w.load();
    Owner body(kEntityBody);
    // The style is looked up by components from 0 to 1, so the skin's 255, 0, 0 is found as 1, 0,
    // 0.
    const double red[3] = {1, 0, 0};
    // The uncoloured round comes first, so a red style left by the coloured one cannot be found in
    // it.
    for (bool coloured : {false, true}) {
        SCOPED_TRACE(coloured ? "coloured" : "not coloured");
        // Both rounds export the same skin record. Without clearing, the second would get the item
        // made by the first, with no name on it.
        catia5Import::getImporter()->clearProcessedID();
        creator_.bounds[BRepWriter::index(face)] = {anyBound()};
        ColouredSkin skin(BRepWriter::index(skinTag), &body, coloured);
        skin.exportEntity();
        auto item = processed(skinTag).dynamicCast<oxModelDefn::manifold_solid_brep>();
        ASSERT_TRUE(item);
        // The name pointer stays null unless the skin's own name is used.
        EXPECT_EQ(bool(item->getName()), coloured);
        if (coloured) {
            EXPECT_EQ(item->getName()->getText().asMultibyte(), "Skin.1");
        }
        EXPECT_EQ(bool(catia5Import::getImporter()->findStyle(red)), coloured);
    }
}

TEST_F(FaceAndSkinAdapters, AFaceOfASurfaceGroupIsAnItemOfTheShapeOnce)
{
    BRepWriter w;
    skipRecordZero(w);
    const int32_t plane = w.plane();
    const int32_t face = w.rectangleFace(plane, 0, 1, 0, 1);
    w.load();
    Owner group(kEntitySurfaceGroup);
    // Two bounds are handed in for a face with a single loop, so the boundary count of 1 below
    // shows that each loop takes one bound.
    creator_.bounds[BRepWriter::index(face)] = {anyBound(), anyBound()};
    auto entity = CC5GeomFactory().createBoundedSurface(200, BRepWriter::index(face), &group);
    ASSERT_TRUE(entity);
    auto* adapter = dynamic_cast<C5K_Surface*>(entity->getExportEntity());
    ASSERT_TRUE(adapter);
    EXPECT_EQ(entity->exportEntity(), 1);
    auto made = processed(face).dynamicCast<oxModelDefn::face_surface>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getNumBoundaries(), 1u) << "one loop, one bound";
    EXPECT_EQ(made->getFaceGeometry(), ox::Reference<oxModelDefn::surface>(processed(plane).dynamicCast<oxModelDefn::surface>()));
    // Exporting has already registered this face with the group. Registering it again succeeds but
    // must leave a single item.
    EXPECT_EQ(adapter->registerWithParent(made), 1);
    ASSERT_EQ(driver_.rep->getItems().size(), 1u);
    EXPECT_EQ(ox::Reference<oxModelDefn::entity>(driver_.rep->getItems()[0]), ox::Reference<oxModelDefn::entity>(made));
    // Without a face there is nothing to register, and the result is 0.
    EXPECT_EQ(adapter->registerWithParent(nullptr), 0);

    // Met again, the face is not converted again: its loops take the surface
    // of the face made first, and a new face over it goes to the owner.
    auto again = CC5GeomFactory().createBoundedSurface(200, BRepWriter::index(face), &group);
    auto* second = dynamic_cast<C5K_Surface*>(again->getExportEntity());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->beginExport(), 1);
    EXPECT_EQ(second->getFace(), ox::Reference<oxModelDefn::face>(made));
    // getFace gives the earlier face while getSurface is still empty, so a surface has to be set
    // before endExport can build a face. The next two lines do by hand what the loops would do.
    EXPECT_FALSE(second->getSurface());
    second->setSurface(second->getFace()->getFaceGeometry());
    second->addBound(anyBound());
    EXPECT_EQ(second->endExport(), 1);
    auto remade = processed(face).dynamicCast<oxModelDefn::face_surface>();
    ASSERT_TRUE(remade);
    // The second pass makes a new face object over the very same surface object, and the processed
    // map now points to the new one.
    EXPECT_NE(remade, made);
    EXPECT_EQ(remade->getFaceGeometry(), made->getFaceGeometry());
    // The remade face is another entity than the first, so it becomes a second item of the shape.
    EXPECT_EQ(driver_.rep->getItems().size(), 2u);
}

}  // namespace

// The fitted kinds through their face adapters: a ruled face (no release 14
// part has one) and offset faces, whose adapter converts only an offset that
// leads down to a base surface and records what it made under the surface.
TEST_F(FaceAndSkinAdapters, RuledAndOffsetFacesLieOnTheirFits)
{
    BRepWriter w;
    skipRecordZero(w);
    const int32_t plane = w.plane();
    cv5test::RuledSurfaceFixture straight;
    // Each section holds two points, (u, 0, 0) and (u, 1, 1), as six numbers in a row. Only the x
    // of each point, at k = 0 and k = 3, changes with u, so those first derivatives are 1, the
    // others 0, and all second derivatives are 0. At u = 0.5 the section joins (0.5, 0, 0) to
    // (0.5, 1, 1).
    straight.sections = cv5test::sampleSweptSections({0, 1}, 6, [](double u, double* p, double* d1, double* d2) {
        const double values[6] = {u, 0, 0, u, 1, 1};
        for (int k = 0; k < 6; ++k) {
            p[k] = values[k];
            d1[k] = k % 3 == 0 ? 1 : 0;
            d2[k] = 0;
        }
    });
    cv5test::CgmPayloadWriter ruledPayload, offsetPayload, baselessPayload;
    ruledPayload.refs({});
    // The first reference is the offset's result and the second its base. Leaving out the second,
    // as the payload below does, is what makes an offset without a base.
    offsetPayload.refs({plane, plane});
    baselessPayload.refs({plane});
    const int32_t ruled = w.record(243, cv5test::writeRuledSurface(ruledPayload, straight));
    const int32_t offset = w.record(214, cv5test::writeOffsetSurface(offsetPayload, 1, {0, 0, 0, 0}));
    const int32_t baseless = w.record(214, cv5test::writeOffsetSurface(baselessPayload, 1, {0, 0, 0, 0}));
    const struct {
        const char* what;
        int code;
        int32_t surface, face;
        int begun;
        std::string messages;
    } cases[] = {
        {"ruled", 243, ruled, w.rectangleFace(ruled, 0, 1, 0, 1), 1, ""},
        {"offset", 214, offset, w.rectangleFace(offset, -1, 1, 0, 2), 1, ""},
        {"offset without base", 214, baseless, w.rectangleFace(baseless, -1, 1, 0, 2), 0,
         "Could not convert Offset Surface .\n"},
    };
    // The table above also writes the face records, so loading has to wait until it has been
    // filled.
    w.load();
    Owner group(kEntitySurfaceGroup);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        creator_.bounds[BRepWriter::index(c.face)] = {anyBound()};
        auto face = CC5GeomFactory().createBoundedSurface(c.code, BRepWriter::index(c.face), &group);
        ASSERT_TRUE(face);
        auto* adapter = dynamic_cast<C5K_Surface*>(face->getExportEntity());
        ASSERT_TRUE(adapter);
        cv5test::OutputCapture messages;
        EXPECT_EQ(face->exportEntity(), c.begun);
        EXPECT_EQ(messages.text(), c.messages);
        // A refused offset leaves nothing behind, neither under its surface record nor under its
        // face. Every case has records of its own, so the map need not be cleared between them.
        if (!c.begun) {
            EXPECT_FALSE(processed(c.surface));
            EXPECT_FALSE(processed(c.face));
            continue;
        }
        // Ruled and offset surfaces both arrive as B-spline surfaces, whatever kind of surface the
        // offset started from; here it is a plane.
        auto fit = adapter->getSurface().dynamicCast<oxModelDefn::b_spline_surface>();
        ASSERT_TRUE(fit);
        // The fit is filed under the surface record as well as used by the face, so both lookups
        // must lead to one object.
        EXPECT_EQ(processed(c.surface), ox::Reference<oxModelDefn::entity>(fit));
        auto made = processed(c.face).dynamicCast<oxModelDefn::face_surface>();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getFaceGeometry(), ox::Reference<oxModelDefn::surface>(fit));
        // A ruled surface is linear between its two rails, so one direction must have degree 1.
        // The check accepts either, as it does not matter which parameter runs across.
        if (c.code == 243) {
            EXPECT_TRUE(fit->getU().degree == 1 || fit->getV().degree == 1) << "straight across";
        }
    }
}
