#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include "host/model/b_spline_curve.h"
#include "host/model/kestrel_options.h"
#include "host/step/import_command.h"
#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_geom_analytic_surfaces.h"
#include "reader/entities/c5_geom_swept_surfaces.h"
#include "reader/entities/c5_geom_values.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/host/step_interop/occt_step_file.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/face_adapter_fixtures.h"
#include "tests/support/model_skeleton.h"
#include "tests/support/neutral_shapes.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_edge.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/c5_options.h"
#include "translator/catia5_import.h"

// Skins of reader faces through the face and skin adapters, with the bounds
// handed in as 3D edges as the loops will make them, read back by OCCT: the
// orientation flags face the solids outward.
namespace {

using cv5test::BRepWriter;
using cv5test::NeutralBrep;
using oxLinear::Point;
using oxLinear::Vector;

struct ReaderFace {
    int32_t tag;
    bool reversed;  // in the skin
    std::vector<ox::Reference<oxModelDefn::face_bound>> bounds;
};

// The records of the faces and of the skin; the bounds wait in the creator.
class SkinFixture {
public:
    SkinFixture() { cv5test::addLeafRecord(w.writer, 510, w.next()); }  // id 0 is none to the maps

    int32_t plane(const Point& origin, const Vector& u, const Vector& v)
    {
        const double o[3] = {origin.x, origin.y, origin.z}, a[3] = {u.x, u.y, u.z}, b[3] = {v.x, v.y, v.z};
        return w.plane(o, a, b);
    }
    // box is the (u, v) box of the face's loop, which a fitted surface covers.
    void addFace(int32_t surface, bool reversed, std::vector<ox::Reference<oxModelDefn::face_bound>> bounds,
                 const std::array<double, 4>& box = {0, 1, 0, 1})
    {
        faces.push_back({w.rectangleFace(surface, box[0], box[1], box[2], box[3]), reversed, std::move(bounds)});
    }
    // A skin of the faces added since the last skin.
    int32_t skin()
    {
        std::vector<int32_t> tags;
        std::vector<int16_t> senses;
        for (size_t k = skinStart_; k < faces.size(); ++k) {
            tags.push_back(faces[k].tag);
            senses.push_back(faces[k].reversed ? -1 : 1);
        }
        skinStart_ = faces.size();
        return w.skin(tags, senses);
    }
    // The skin of the faces, the records loaded and the bounds handed to creator.
    int32_t finish(cv5test::HandedBounds& creator, int failing = -1)
    {
        const int32_t tag = skin();
        load(creator, failing);
        return tag;
    }
    // A body of the skins made so far, the records loaded and the bounds handed to creator.
    int32_t finishBody(const std::vector<int32_t>& skins, cv5test::HandedBounds& creator)
    {
        const int32_t body = w.next();
        w.writer.addRecord(523, body, w.writer.payload().refs(skins));
        load(creator, -1);
        return body;
    }
    void load(cv5test::HandedBounds& creator, int failing)
    {
        w.load();
        creator.bounds.clear();
        for (size_t k = 0; k < faces.size(); ++k)
            if (static_cast<int>(k) != failing)
                creator.bounds[BRepWriter::index(faces[k].tag)] = faces[k].bounds;
    }

    BRepWriter w;
    std::vector<ReaderFace> faces;

private:
    size_t skinStart_ = 0;
};

// The a x b x c box at corner: faces marked reversed lie on planes facing
// out, the others on planes facing in; both kinds are turned out by their
// flag, or with inward all turned in.
void boxFaces(SkinFixture& f, const Point& corner, double a, double b, double c, bool inward)
{
    NeutralBrep brep;
    for (int i = 0; i < 8; ++i)
        brep.addVertex({corner.x + ((i & 1) ? a : 0.0), corner.y + ((i & 2) ? b : 0.0), corner.z + ((i & 4) ? c : 0.0)});
    struct Side {
        int corners[4];
        Vector u, v;  // u x v points out; corners run counter-clockwise about it
    } sides[] = {
        {{0, 2, 3, 1}, {0, 1, 0}, {1, 0, 0}}, {{4, 5, 7, 6}, {1, 0, 0}, {0, 1, 0}},
        {{0, 1, 5, 4}, {1, 0, 0}, {0, 0, 1}}, {{2, 6, 7, 3}, {0, 0, 1}, {1, 0, 0}},
        {{0, 4, 6, 2}, {0, 0, 1}, {0, 1, 0}}, {{1, 3, 7, 5}, {0, 1, 0}, {0, 0, 1}},
    };
    std::vector<std::vector<int>> edgeOf(8, std::vector<int>(8, -1));
    for (size_t k = 0; k < std::size(sides); ++k) {
        const Side& s = sides[k];
        std::vector<NeutralBrep::Use> uses;
        for (int j = 0; j < 4; ++j) {
            const int from = s.corners[j], to = s.corners[(j + 1) % 4];
            if (edgeOf[to][from] >= 0) {
                uses.push_back({edgeOf[to][from], false});
            } else {
                edgeOf[from][to] = brep.addLineEdge(from, to);
                uses.push_back({edgeOf[from][to], true});
            }
        }
        const bool outwardPlane = k % 2 == 0;
        const Point origin = brep.vertex(s.corners[0])->getPoint();
        const int32_t plane = outwardPlane ? f.plane(origin, s.u, s.v) : f.plane(origin, s.v, s.u);
        // Seen from an inward plane's normal the loop runs the other way round.
        f.addFace(plane, outwardPlane != inward, {brep.bound(uses, true, outwardPlane)});
    }
}

// The 10 x 20 x 30 box facing out.
void boxFaces(SkinFixture& f) { boxFaces(f, {0, 0, 0}, 10, 20, 30, false); }

// A cylinder of radius 5 about Z from z = 0 to 10 in two halves (marked
// reversed: the reader's cylinder faces out), a bottom plane facing in, a top
// plane facing out. Filleted, the halves lie on a fillet surface over the
// cylinder, which has no exact form: each is fitted over its own half.
void cylinderFaces(SkinFixture& f, bool filleted)
{
    const double r = 5, h = 10, pi = oxLinear::pi;
    const Vector x(1, 0, 0), y(0, 1, 0);
    NeutralBrep b;
    int v[2][2];  // [top][angle 0 or pi]
    for (int t = 0; t < 2; ++t)
        for (int a = 0; a < 2; ++a)
            v[t][a] = b.addVertex({a ? -r : r, 0.0, t ? h : 0.0});
    int arc[2][2], generator[2];
    for (int t = 0; t < 2; ++t)
        for (int half = 0; half < 2; ++half)
            arc[t][half] = b.addEdge(v[t][half], v[t][1 - half],
                                     cv5test::circularArc({0, 0, t ? h : 0.0}, x, y, r, half * pi, (half + 1) * pi));
    for (int a = 0; a < 2; ++a)
        generator[a] = b.addLineEdge(v[0][a], v[1][a]);
    // The stored u is the angle.
    int32_t cylinder = f.w.surface(201, {0, 0, 0, 1, 0, 0, 0, 1, 0, r, 0, 2 * pi, 0, h, r, 1});
    if (filleted) {
        cv5test::CgmPayloadWriter fillet;
        fillet.refs({cylinder});
        cylinder = f.w.record(241, cv5test::writeFilletSurface(fillet, 0));
    }
    for (int half = 0; half < 2; ++half)
        f.addFace(cylinder, true,
                  {b.bound({{arc[0][half], true}, {generator[1 - half], true}, {arc[1][half], false},
                            {generator[half], false}},
                           true)},
                  {half * pi, (half + 1) * pi, 0, h});
    f.addFace(f.plane({0, 0, 0}, x, y), false, {b.bound({{arc[0][0], true}, {arc[0][1], true}}, true)});
    f.addFace(f.plane({0, 0, h}, x, y), true, {b.bound({{arc[1][0], true}, {arc[1][1], true}}, true)});
}

void exactCylinderFaces(SkinFixture& f) { cylinderFaces(f, false); }
void filletedCylinderFaces(SkinFixture& f) { cylinderFaces(f, true); }

int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind)
{
    int n = 0;
    for (TopExp_Explorer e(shape, kind); e.More(); e.Next())
        ++n;
    return n;
}

int splineFacesOf(const TopoDS_Shape& shape)
{
    int n = 0;
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next())
        n += BRepAdaptor_Surface(TopoDS::Face(e.Current())).GetType() == GeomAbs_BSplineSurface ? 1 : 0;
    return n;
}

double volumeOf(const TopoDS_Shape& shape)
{
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props, 1e-10);
    return props.Mass();
}

double areaOf(const TopoDS_Shape& shape)
{
    GProp_GProps props;
    BRepGProp::SurfaceProperties(shape, props, 1e-10);
    return props.Mass();
}

class SkinSolidsInterop : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = setExportEntityCreator(&creator_);
        path_ = ::testing::TempDir() + "cv5_skin_" + std::to_string(::getpid()) + ".step";
    }
    void TearDown() override
    {
        setExportEntityCreator(previous_);
        cv5test::forgetCgmDocument();
        std::remove(path_.c_str());
        oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
            oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
    }
    // The skin under an owner of the type through the adapters: its item.
    ox::Reference<oxModelDefn::entity> exportSkin(int32_t skinTag, int ownerType)
    {
        cv5test::AdaptedOwner owner(ownerType);
        CC5SkinEntity skin(BRepWriter::index(skinTag), &owner);
        skin.exportEntity();
        return oxTranslatorCATIA5::catia5Import::getImporter()->getProcessedItem(BRepWriter::index(skinTag));
    }
    // The item written alone in a part and read back: the one free shape.
    TopoDS_Shape roundTrip(const ox::Reference<oxModelDefn::entity>& item)
    {
        cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("skin", "skin.CATPart");
        s.shape->addItem(item.dynamicCast<oxModelDefn::representation_item>());
        return roundTrip(s);
    }
    // The part written and read back: the one free shape.
    TopoDS_Shape roundTrip(const cv5test::ModelSkeleton& s)
    {
        {
            cv5test::OutputCapture messages;
            EXPECT_EQ(cv5step::runImportCommand({"/data/skin.CATPart", "-o", path_},
                                                [&](const oxOS::Filename&) { return s.model; }),
                      cv5step::kImportOk);
        }
        cv5test::OcctStepFile file(path_);
        if (!file.loaded())
            return {};
        for (const std::string& failure : file.failures())
            ADD_FAILURE() << failure;
        Handle(TDocStd_Document) document;
        if (!file.transfer(document))
            return {};
        TDF_LabelSequence roots;
        XCAFDoc_DocumentTool::ShapeTool(document->Main())->GetFreeShapes(roots);
        if (roots.Length() != 1)
            return {};
        return XCAFDoc_ShapeTool::GetShape(roots.Value(1));
    }

    cv5test::TranslatorSession driver_;
    cv5test::HandedBounds creator_;
    CC5ExportEntityCreator* previous_ = nullptr;
    std::string path_;
};

TEST_F(SkinSolidsInterop, SkinsOfABodyAreValidSolidsAndOfAGroupShellsOfTheSameVolume)
{
    const struct {
        const char* what;
        void (*faces)(SkinFixture&);
        int faceCount;
        double volume;
        double volumeTolerance;  // relative
        int splineFaces;
    } shapes[] = {
        {"box", boxFaces, 6, 6000.0, 1e-6, 0},
        {"cylinder between two planes", exactCylinderFaces, 4, oxLinear::pi * 25.0 * 10.0, 1e-6, 0},
        // The fit may lie 0.01 off the radius of 5.
        {"fitted fillet between two planes", filletedCylinderFaces, 4, oxLinear::pi * 25.0 * 10.0, 2 * 0.01 / 5, 2},
    };
    for (const auto& shape : shapes) {
        for (int owner : {int(kEntityBody), int(kEntitySurfaceGroup)}) {
            SCOPED_TRACE(std::string(shape.what) + (owner == kEntityBody ? " under a body" : " under a group"));
            oxTranslatorCATIA5::catia5Import::getImporter()->clearProcessedID();
            SkinFixture f;
            shape.faces(f);
            const int32_t skin = f.finish(creator_);
            ox::Reference<oxModelDefn::entity> item = exportSkin(skin, owner);
            if (owner == kEntityBody) {
                ASSERT_TRUE(item.dynamicCast<oxModelDefn::manifold_solid_brep>());
            } else {
                auto model = item.dynamicCast<oxModelDefn::shell_based_surface_model>();
                ASSERT_TRUE(model);
                ASSERT_EQ(model->getNumShells(), 1u);
                EXPECT_EQ(model->getShell(0)->getFaces().size(), static_cast<size_t>(shape.faceCount));
            }
            TopoDS_Shape read = roundTrip(item);
            ASSERT_FALSE(read.IsNull());
            EXPECT_EQ(countOf(read, TopAbs_SOLID), owner == kEntityBody ? 1 : 0);
            EXPECT_EQ(countOf(read, TopAbs_SHELL), 1);
            EXPECT_EQ(countOf(read, TopAbs_FACE), shape.faceCount);
            EXPECT_TRUE(BRepCheck_Analyzer(read).IsValid());
            EXPECT_NEAR(volumeOf(read), shape.volume, shape.volumeTolerance * shape.volume);
            EXPECT_EQ(splineFacesOf(read), shape.splineFaces);
            cv5test::forgetCgmDocument();
        }
    }
}

// CATIA keeps a void as a further skin of the body, facing into the void: it
// becomes a void of the solid around it. A box beside the first, or one
// facing out, stays a solid of its own; an inward box inside no other
// solid is written as a solid with a warning.
TEST_F(SkinSolidsInterop, AnInwardSkinInsideAnotherSkinOfItsBodyIsItsVoid)
{
    const struct {
        const char* what;
        Point corner;
        bool inward;
        bool outerFirst;
        int solids, voids;
        double volume;  // as OCCT reads the whole
        const char* messages;
    } cases[] = {
        {"inward box inside", {2, 3, 4}, true, true, 1, 1, 6000.0 - 60.0, ""},
        {"outward box inside", {2, 3, 4}, false, true, 2, 0, 6000.0 + 60.0, ""},
        {"outward box beside", {20, 0, 0}, false, true, 2, 0, 6000.0 + 60.0, ""},
        {"inward box beside", {20, 0, 0}, true, true, 2, 0, 6000.0 + 60.0,
         "Warning: Skin  faces inward and lies in no other solid of its body; written as a solid\n"},
        {"inward box inside, met first", {2, 3, 4}, true, false, 2, 0, 6000.0 + 60.0,
         "Warning: Skin  faces inward and lies in no other solid of its body; written as a solid\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        oxTranslatorCATIA5::catia5Import::getImporter()->clearProcessedID();
        SkinFixture f;
        std::vector<int32_t> skins;
        for (bool outer : {c.outerFirst, !c.outerFirst}) {
            if (outer)
                boxFaces(f);
            else
                boxFaces(f, c.corner, 3, 4, 5, c.inward);
            skins.push_back(f.skin());
        }
        const int32_t bodyTag = f.finishBody(skins, creator_);
        const size_t before = driver_.rep->getItems().size();
        cv5test::OutputCapture messages;
        {
            CC5BodyEntity body(BRepWriter::index(bodyTag), nullptr);
            body.exportEntity();
        }
        EXPECT_EQ(messages.text(), c.messages);
        // What the body gave the part's shape, alone in a part of its own.
        cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("skins", "skins.CATPart");
        std::vector<ox::Reference<oxModelDefn::manifold_solid_brep>> solids;
        for (size_t i = before; i < driver_.rep->getItems().size(); ++i) {
            const auto& item = driver_.rep->getItems()[i];
            s.shape->addItem(item);
            if (auto solid = item.dynamicCast<oxModelDefn::manifold_solid_brep>())
                solids.push_back(solid);
        }
        ASSERT_EQ(solids.size(), static_cast<size_t>(c.solids));
        EXPECT_EQ(solids[0]->getNumVoids(), static_cast<size_t>(c.voids));
        if (c.voids == 1) {
            EXPECT_EQ(solids[0]->getVoid(0)->getFaces().size(), 6u);
        }

        TopoDS_Shape read = roundTrip(s);
        ASSERT_FALSE(read.IsNull());
        EXPECT_EQ(countOf(read, TopAbs_SOLID), c.solids);
        EXPECT_EQ(countOf(read, TopAbs_SHELL), 2);
        EXPECT_TRUE(BRepCheck_Analyzer(read).IsValid());
        EXPECT_NEAR(volumeOf(read), c.volume, 1e-6 * c.volume);
        cv5test::forgetCgmDocument();
    }
}

// The quarter of the cylinder of radius r about Z from z = 0 to h, on a
// surface record of each swept or B-spline kind, and its bound.
struct QuarterCylinder {
    static constexpr double r = 4, h = 3;

    // A rational quadratic arc in u times a line along Z in v.
    static int32_t bspline(BRepWriter& w)
    {
        cv5test::BSplineSurfaceFixture arc;
        arc.u = {2, {0, 1}, {3, 3}};
        arc.v = {1, {0, h}, {2, 2}};
        const double s = std::sqrt(0.5);
        arc.poles = {r, 0, 0, r, 0, h, r, r, 0, r, r, h, 0, r, 0, 0, r, h};
        arc.weights = {1, 1, s, s, 1, 1};
        return w.record(231, cv5test::bsplineSurfacePayload(arc));
    }
    // The arc in the plane z = 0 along Z.
    static int32_t extrusion(BRepWriter& w)
    {
        const double pi = oxLinear::pi;
        const int32_t arc = w.surface(101, {0, 0, 0, 1, 0, 0, 0, 1, 0, r, 0, pi / 2, 1});
        return w.record(
            210, cv5test::CgmPayloadWriter().refs({arc}).float64s({0, 0, h, 0, 1, 1, 0, 0, pi / 2}).int32(1).int32(1));
    }
    // The line x = r along Z turned about Z.
    static int32_t revolution(BRepWriter& w)
    {
        const double pi = oxLinear::pi;
        const int32_t line = w.surface(100, {r, 0, 0, 0, 0, 1, 1, 0, h});
        cv5test::CgmPayloadWriter payload;
        payload.refs({line}).float64s({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, pi / 2, 0, h});
        return w.record(211, payload.int32(1).int32(1).float64s({1, 1, 1, 0}).int32(0).float64(0));
    }
    // A swept surface whose support is the B-spline.
    static int32_t swept(BRepWriter& w)
    {
        const int32_t support = bspline(w);
        return w.record(212, cv5test::CgmPayloadWriter().refs({support}).float64(1));
    }

    static ox::Reference<oxModelDefn::face_bound> bound()
    {
        const Vector x(1, 0, 0), y(0, 1, 0);
        NeutralBrep b;
        const int v0 = b.addVertex({r, 0, 0}), v1 = b.addVertex({0, r, 0}), v2 = b.addVertex({0, r, h}),
                  v3 = b.addVertex({r, 0, h});
        const int bottom = b.addEdge(v0, v1, cv5test::circularArc({0, 0, 0}, x, y, r, 0, oxLinear::pi / 2));
        const int top = b.addEdge(v3, v2, cv5test::circularArc({0, 0, h}, x, y, r, 0, oxLinear::pi / 2));
        return b.bound({{bottom, true}, {b.addLineEdge(v1, v2), true}, {top, false}, {b.addLineEdge(v3, v0), true}},
                       true);
    }
};

TEST_F(SkinSolidsInterop, FacesOnSweptAndBSplineSurfacesReadBackWithTheirArea)
{
    const double pi = oxLinear::pi, r = QuarterCylinder::r, h = QuarterCylinder::h;
    const struct {
        const char* what;
        int32_t (*surface)(BRepWriter&);
        double box[4];  // of the face's loop, in the surface's parameters
    } kinds[] = {
        {"rational B-spline", QuarterCylinder::bspline, {0, 1, 0, h}},
        {"extrusion of an arc", QuarterCylinder::extrusion, {0, pi / 2, 0, 1}},
        {"revolution of a line", QuarterCylinder::revolution, {0, h, 0, pi / 2}},
        {"swept surface over a B-spline", QuarterCylinder::swept, {0, 1, 0, h}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        oxTranslatorCATIA5::catia5Import::getImporter()->clearProcessedID();
        SkinFixture f;
        const int32_t surface = kind.surface(f.w);
        f.faces.push_back({f.w.rectangleFace(surface, kind.box[0], kind.box[1], kind.box[2], kind.box[3]), false,
                           {QuarterCylinder::bound()}});
        const int32_t skin = f.finish(creator_);
        cv5test::OutputCapture messages;
        ox::Reference<oxModelDefn::entity> item = exportSkin(skin, kEntitySurfaceGroup);
        EXPECT_EQ(messages.text(), "");
        ASSERT_TRUE(item.dynamicCast<oxModelDefn::shell_based_surface_model>());
        TopoDS_Shape read = roundTrip(item);
        ASSERT_FALSE(read.IsNull());
        EXPECT_EQ(countOf(read, TopAbs_FACE), 1);
        EXPECT_TRUE(BRepCheck_Analyzer(read).IsValid());
        EXPECT_NEAR(areaOf(read), pi / 2 * r * h, 1e-6 * r * h);
        cv5test::forgetCgmDocument();
    }
}

// An extrusion along Z by h whose profile is a whole ellipse of the parameter
// plane of the plane z = 0, as CATIA keeps the wall of an oval part. The
// profile is fitted in space (as every edge curve is): a closed fit is a
// periodic spline, kept with uniform knots of multiplicity 1 (not clamped).
struct EllipseExtrusion {
    static constexpr double h = 180;
    double a, b;  // semi-axes

    int32_t surface(BRepWriter& w) const
    {
        // The record keeps the ellipse's parameter scaled by the length of (a, b).
        const double turn = 2 * oxLinear::pi * std::hypot(a, b);
        const int32_t plane = w.plane();
        const int32_t ellipse = w.record(
            152, cv5test::CgmPayloadWriter().refs({plane}).float64s({0, 0}).int32(1).int32(1).float64s(
                     {a, b, 0, 0, turn, 1}));
        return w.record(210, cv5test::CgmPayloadWriter()
                                 .refs({ellipse})
                                 .float64s({0, 0, h, 0, 1, 1, 0, 0, turn})
                                 .int32(1)
                                 .int32(1));
    }
    // The side of the face at v as an edge fit gives it: a cubic spline
    // through 33 of the reader's points over u in [0, pi], with their tangents.
    static ox::Reference<oxModelDefn::curve> side(CC5GeomSurface& reader, double v)
    {
        ox::vector<Point> points;
        ox::vector<Vector> tangents;
        ox::vector<double> parameters;
        for (int i = 0; i <= 32; ++i) {
            const double u = oxLinear::pi * i / 32;
            double P[3], Du[3];
            reader.evalPoint(u, v, P, Du, nullptr, nullptr, nullptr, nullptr);
            points.append(Point(P));
            tangents.append(Vector(Du));
            parameters.append(u);
        }
        return oxModelDefn::create_b_spline_curve_interpolating_points_derivatives(3, false, 3, points, tangents,
                                                                                   tangents, parameters, 0);
    }
    // The bound of the face over u in [0, pi], v in [0, 1].
    static ox::Reference<oxModelDefn::face_bound> bound(CC5GeomSurface& reader)
    {
        const double corners[4][2] = {{0, 0}, {oxLinear::pi, 0}, {oxLinear::pi, 1}, {0, 1}};
        NeutralBrep b;
        int v[4];
        for (int i = 0; i < 4; ++i) {
            double P[3];
            reader.evalPoint(corners[i][0], corners[i][1], P, nullptr, nullptr, nullptr, nullptr, nullptr);
            v[i] = b.addVertex(Point(P));
        }
        const int lower = b.addEdge(v[0], v[1], side(reader, 0)), upper = b.addEdge(v[3], v[2], side(reader, 1));
        const int right = b.addLineEdge(v[1], v[2]), left = b.addLineEdge(v[3], v[0]);
        return b.bound({{lower, true}, {right, true}, {upper, false}, {left, true}}, true);
    }
    // The reader's area of the face (midpoint rule).
    static double area(CC5GeomSurface& reader)
    {
        const int n = 2000;
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            double P[3], Du[3], Dv[3];
            reader.evalPoint(oxLinear::pi * (i + 0.5) / n, 0.5, P, Du, Dv, nullptr, nullptr, nullptr);
            sum += oxLinear::cross(Vector(Du), Vector(Dv)).length();
        }
        return sum * oxLinear::pi / n;
    }
};

// OCCT reads a closed curve with unclamped knots as a periodic curve over its
// distinct poles; the fit of the larger ellipse has degree 7 over 6 of them,
// on which OCCT's projections fail, and a face on the extrusion had no area.
// Written clamped, the face is valid and covers the reader's area.
TEST_F(SkinSolidsInterop, FaceOnAnExtrusionOfAFittedClosedProfileReadsBackWithItsArea)
{
    const struct {
        const char* what;
        EllipseExtrusion extrusion;
    } cases[] = {
        {"ellipse of 154.5 by 83.1", {154.5, 83.1}},
        {"ellipse of 30 by 10", {30, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        oxTranslatorCATIA5::catia5Import::getImporter()->clearProcessedID();
        SkinFixture f;
        const int32_t surface = c.extrusion.surface(f.w);
        f.faces.push_back({f.w.rectangleFace(surface, 0, oxLinear::pi, 0, 1), false, {}});
        const int32_t skin = f.finish(creator_);
        CC5GeomExtrudeSurface reader(BRepWriter::index(surface), nullptr);
        creator_.bounds[BRepWriter::index(f.faces[0].tag)] = {EllipseExtrusion::bound(reader)};
        cv5test::OutputCapture messages;
        ox::Reference<oxModelDefn::entity> item = exportSkin(skin, kEntitySurfaceGroup);
        EXPECT_EQ(messages.text(), "");
        ASSERT_TRUE(item.dynamicCast<oxModelDefn::shell_based_surface_model>());
        TopoDS_Shape read = roundTrip(item);
        ASSERT_FALSE(read.IsNull());
        EXPECT_EQ(countOf(read, TopAbs_FACE), 1);
        EXPECT_TRUE(BRepCheck_Analyzer(read).IsValid());
        // OCCT's integration over an extrusion of a spline comes only this close.
        const double area = EllipseExtrusion::area(reader);
        EXPECT_NEAR(areaOf(read), area, 1e-3 * area);
        cv5test::forgetCgmDocument();
    }
}

TEST_F(SkinSolidsInterop, ABoxMissingAFaceIsAnOpenShellWithAWarning)
{
    SkinFixture f;
    boxFaces(f);
    const int32_t skin = f.finish(creator_, 3);
    cv5test::OutputCapture messages;
    ox::Reference<oxModelDefn::entity> item = exportSkin(skin, kEntityBody);
    EXPECT_EQ(messages.text(),
              "Could not convert Planar Face .\nWarning: Skin  has 5 of 6 faces; written as an open shell\n");
    auto model = item.dynamicCast<oxModelDefn::shell_based_surface_model>();
    ASSERT_TRUE(model);
    TopoDS_Shape read = roundTrip(item);
    ASSERT_FALSE(read.IsNull());
    EXPECT_EQ(countOf(read, TopAbs_SOLID), 0);
    EXPECT_EQ(countOf(read, TopAbs_SHELL), 1);
    EXPECT_EQ(countOf(read, TopAbs_FACE), 5);
    EXPECT_TRUE(BRepCheck_Analyzer(read).IsValid());
}

// A face on a left-handed cone whose edges are all exact parameter curves
// (fits refused): the neutral cone turns the reader's angle the other way,
// so the p-curves carry the reader's angle on a turned support. As OCCT reads
// the file, the corners are the reader's, each p-curve lies on its edge in
// space, and the face covers the reader's area.
TEST_F(SkinSolidsInterop, ParameterCurvesOnALeftHandedConeLieOnTheReadersEdges)
{
    const double u0 = 0.4, u1 = 2.1, v0 = 0.5, v1 = 2.5;
    BRepWriter w;
    cv5test::addLeafRecord(w.writer, 510, w.next());  // id 0 is none to the maps
    const int32_t cone = w.surface(202, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -1, kGeomPi / 3, 1, 0, 2 * kGeomPi, 0, 3, 1,
                                         1, 0, 0, 0});
    const int32_t skin = w.skin({w.rectangleFace(cone, u0, u1, v0, v1)});
    w.load();

    CC5GeomConicalSurface reader(BRepWriter::index(cone), nullptr);
    std::vector<Point> corners;
    double area = 0;
    const int n = 64;  // the area element is linear in v: the midpoint rule is exact
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double P[3], Du[3], Dv[3];
            ASSERT_EQ(reader.evalPoint(u0 + (u1 - u0) * (i + 0.5) / n, v0 + (v1 - v0) * (j + 0.5) / n, P, Du, Dv,
                                       nullptr, nullptr, nullptr),
                      1);
            area += oxLinear::cross(Vector(Du), Vector(Dv)).length() * (u1 - u0) * (v1 - v0) / (n * n);
        }
    for (double u : {u0, u1})
        for (double v : {v0, v1}) {
            double P[3];
            ASSERT_EQ(reader.evalPoint(u, v, P, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
            corners.push_back(Point(P));
        }
    // The reader's points of each side of the rectangle at 11 parameters.
    const double sides[4][4] = {{u0, v0, u1, v0}, {u1, v0, u1, v1}, {u1, v1, u0, v1}, {u0, v1, u0, v0}};
    std::vector<std::vector<Point>> sidePoints;
    for (const auto& side : sides) {
        sidePoints.emplace_back();
        for (int i = 0; i <= 10; ++i) {
            double P[3];
            ASSERT_EQ(reader.evalPoint(side[0] + (side[2] - side[0]) * i / 10.0, side[1] + (side[3] - side[1]) * i / 10.0,
                                       P, nullptr, nullptr, nullptr, nullptr, nullptr),
                      1);
            sidePoints.back().push_back(Point(P));
        }
    }

    oxTranslatorCATIA5::C5K_EntityCreator adapters;
    setExportEntityCreator(&adapters);
    oxTranslatorCATIA5::C5K_Edge::refuseFitsForTesting(true);
    cv5test::OutputCapture messages;
    ox::Reference<oxModelDefn::entity> item = exportSkin(skin, kEntitySurfaceGroup);
    oxTranslatorCATIA5::C5K_Edge::refuseFitsForTesting(false);
    setExportEntityCreator(&creator_);
    ASSERT_TRUE(item.dynamicCast<oxModelDefn::shell_based_surface_model>()) << messages.text();

    TopoDS_Shape read = roundTrip(item);
    ASSERT_FALSE(read.IsNull());
    ASSERT_EQ(countOf(read, TopAbs_FACE), 1);
    EXPECT_EQ(countOf(read, TopAbs_EDGE), 4);
    EXPECT_TRUE(BRepCheck_Analyzer(read).IsValid());
    const TopoDS_Face face = TopoDS::Face(TopExp_Explorer(read, TopAbs_FACE).Current());
    GProp_GProps props;
    BRepGProp::SurfaceProperties(face, props);
    EXPECT_NEAR(props.Mass(), area, 1e-6 * area);
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(e.Current());
        double f, l, cf, cl;
        Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(edge, face, f, l);
        Handle(Geom_Curve) space = BRep_Tool::Curve(edge, cf, cl);
        ASSERT_FALSE(pcurve.IsNull());
        ASSERT_FALSE(space.IsNull());
        for (const gp_Pnt& p : {BRep_Tool::Pnt(TopExp::FirstVertex(edge)), BRep_Tool::Pnt(TopExp::LastVertex(edge)),
                                space->Value(cf), space->Value(cl)}) {
            double nearest = 1e300;
            for (const Point& c : corners)
                nearest = std::min(nearest, oxLinear::distance(c, Point(p.X(), p.Y(), p.Z())));
            EXPECT_LE(nearest, 1e-7) << "vertices and curve ends at the corners of the reader's face";
        }
        // The written p-curve is exact: at 11 parameters it runs through the
        // reader's points of one side, one way or the other. The curve in
        // space, fitted through it, lies on it.
        double best = 1e300;
        for (const auto& points : sidePoints)
            for (bool backwards : {false, true}) {
                double worst = 0;
                for (int i = 0; i <= 10; ++i) {
                    const gp_Pnt2d uv = pcurve->Value(f + (l - f) * i / 10.0);
                    const gp_Pnt q = surface->Value(uv.X(), uv.Y());
                    const Point& expected = points[backwards ? 10 - i : i];
                    worst = std::max(worst, oxLinear::distance(Point(q.X(), q.Y(), q.Z()), expected) /
                                                (1 + oxLinear::distance(expected, Point(0, 0, 0))));
                }
                best = std::min(best, worst);
            }
        EXPECT_LE(best, 1e-9) << "the p-curve through a side of the reader's face";
        for (int i = 0; i <= 10; ++i) {
            const gp_Pnt2d uv = pcurve->Value(f + (l - f) * i / 10.0);
            GeomAPI_ProjectPointOnCurve onEdge(surface->Value(uv.X(), uv.Y()), space, cf, cl);
            ASSERT_GT(onEdge.NbPoints(), 0);
            EXPECT_LE(onEdge.LowerDistance(), 1e-6) << "the p-curve on the edge at " << i;
        }
    }
}

}  // namespace
