/*
 * Writes small CATIA V5 record tables, reads them back as reader surfaces and checks the neutral
 * surfaces that C5K_Surface makes of them, along with the messages it prints. Each test adds all
 * its records to the fixture's writer, calls load once, and only then creates faces and surfaces
 * from the tags it kept. A surface obtained from a face is read over that face's box, one created
 * alone over its own limits. Conversions leave their results in the importer's map of processed
 * records, which the tests query by tag and which outlives a test unless it is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/model/b_spline_surface.h"
#include "host/model/derived_surfaces.h"
#include "host/model/elementary_surfaces.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_procedural_record_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/cgm_topology_record_writer.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "tests/translator/adapters/surface_agreement.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/adapters/c5k_surface_evaluator.h"
#include "translator/c5_fit_times.h"
#include "translator/catia5_import.h"

// The surfaces without an exact neutral form: the evaluator that presents a
// reader surface to the fitters, the fits over a face's outer-loop box, the
// exact B-spline supports, the ruled fit, and the offsets that fall back on
// an exact offset of their base.
namespace {

using cv5test::BRepWriter;
using cv5test::CgmPayloadWriter;
using oxTranslatorCATIA5::C5K_Surface;
using oxTranslatorCATIA5::C5K_SurfaceEvaluator;
using oxTranslatorCATIA5::catia5Import;

constexpr double kPi = kGeomPi;
constexpr double kFitTolerance = 0.01;

CgmPayloadWriter on(std::vector<int32_t> refs)
{
    CgmPayloadWriter payload;
    payload.refs(refs);
    return payload;
}

// Radius 2 about the origin, the whole sphere.
std::vector<double> sphere()
{
    // In order: the origin, three axis directions, the radius 2, the longitude range from 0 to 2
    // pi and the latitude range from -pi/2 to pi/2.
    return {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 2 * kPi, -kPi / 2, kPi / 2, 1};
}

// Radius 5 about Z, u the angle over a full turn, v the height over [-10, 10].
std::vector<double> cylinder()
{
    return {0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 0, 2 * kPi, -10, 10, 5, 1};
}

// The surface between the parabola (u, 0, u^2) and the line (u, 1, 0), u in [0, 2].
cv5test::RuledSurfaceFixture ruled()
{
    cv5test::RuledSurfaceFixture fixture;
    fixture.sections = cv5test::sampleSweptSections({0, 1, 2}, 6, [](double u, double* p, double* d1, double* d2) {
        // The first three values are the point on the parabola and the last three the point on the
        // line; at u = 2 they are (2, 0, 4) and (2, 1, 0).
        const double values[6] = {u, 0, u * u, u, 1, 0};
        const double first[6] = {1, 0, 2 * u, 1, 0, 0};
        for (int k = 0; k < 6; ++k) {
            p[k] = values[k];
            d1[k] = first[k];
            // Index 2 holds u * u, the one value that is not linear in u, so it alone has a second
            // derivative, the constant 2.
            d2[k] = k == 2 ? 2 : 0;
        }
    });
    return fixture;
}

// A quarter section of radius 1 about the x axis at height u in [0, 1].
cv5test::FilletCRSurfaceFixture filletCR()
{
    cv5test::FilletCRSurfaceFixture fixture;
    fixture.sections = cv5test::sampleSweptSections({0, 1}, 10, [](double u, double* p, double* d1, double* d2) {
        // Two arc ends, the centre on the x axis and the opening angle: (u, 1, 0) and (u, 0, 1)
        // both lie at distance 1 from (u, 0, 0), a quarter turn apart.
        const double values[10] = {u, 1, 0, u, 0, 1, u, 0, 0, kPi / 2};
        for (int k = 0; k < 10; ++k) {
            p[k] = values[k];
            // Only the x of the three points moves with u, at indices 0, 3 and 6. Index 9 is also
            // a multiple of 3 but holds the constant angle, so k < 9 keeps its derivative 0.
            d1[k] = k % 3 == 0 && k < 9 ? 1 : 0;
            d2[k] = 0;
        }
    });
    return fixture;
}

// A quadratic patch over [0, 1] by [0, 2] with an inner knot in v. Its pole count is the sum of
// the multiplicities less the degree and 1: 6 - 3 = 3 in u, and 7 - 3 = 4 in v.
cv5test::BSplineSurfaceFixture bumpyPatch()
{
    cv5test::BSplineSurfaceFixture surface;
    surface.u = {2, {0, 1}, {3, 3}};
    surface.v = {2, {0, 0.5, 2}, {3, 1, 3}};
    // The poles go in with v running fastest. Their heights cycle through 0, 0.25 and 0.5; pole
    // (2, 3) gets 0.25 * (5 % 3) = 0.5.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            surface.poles.insert(surface.poles.end(), {double(i), double(j), 0.25 * ((i + j) % 3)});
    return surface;
}

class FittedSurfaces : public ::testing::Test {
protected:
    // Record 0 is a vertex: id 0 is none to the translator's maps, and a
    // reference to it is a reference to no surface.
    FittedSurfaces() { cv5test::addLeafRecord(w.writer, 510, w.next()); }
    // The importer is shared between tests and its map is keyed by record index. Each test numbers
    // its records from 0 again, so an entry left behind would be taken for a record of the next
    // test.
    void TearDown() override
    {
        catia5Import::getImporter()->clearProcessedID();
        cv5test::forgetCgmDocument();
    }
    std::unique_ptr<CC5GeomBoundedSurface> faceOf(int code, int32_t faceTag)
    {
        return CC5GeomFactory().createBoundedSurface(code, BRepWriter::index(faceTag), nullptr);
    }
    std::unique_ptr<CC5GeomSurface> surfaceOf(int code, int32_t tag, CC5Entity* parent = nullptr)
    {
        return CC5GeomFactory().createSurface(code, BRepWriter::index(tag), parent);
    }
    ox::Reference<oxModelDefn::entity> processed(int32_t tag) const
    {
        return catia5Import::getImporter()->getProcessedItem(BRepWriter::index(tag));
    }

    // The tag of record 0, the vertex written by the constructor. The reference resolves to a
    // record, but not to a surface, which is how the tests make an evaluation fail.
    static constexpr int32_t kNoSurface = 1;
    cv5test::TranslatorSession driver_;
    BRepWriter w;
};

// A face that reports its box the wrong way round.
class ReversedBoxFace : public CC5GeomFilletFace {
public:
    using CC5GeomFilletFace::CC5GeomFilletFace;
    // Both low values exceed the high ones, yet the call reports success with 1. The evaluator has
    // to swap each pair to arrive at [-1, 1] by [0, 2].
    int getUVRange(double* uMin, double* uMax, double* vMin, double* vMax) override
    {
        *uMin = 1, *uMax = -1, *vMin = 2, *vMax = 0;
        return 1;
    }
};

TEST_F(FittedSurfaces, TheEvaluatorSamplesTheFacesOuterLoopBoxInOrder)
{
    const int32_t plane = w.plane();
    cv5test::LinearTransformFixture limits;
    // Low u, low v, high u, high v. These limits are wider than the face's box of [-1, 1] by [0,
    // 2], so the two sources of a domain give different numbers.
    limits.locals = {-10, -5, 10, 5};
    limits.spans = {1, 1, 1, 1};
    CgmPayloadWriter transformPayload = on({plane});
    const int32_t transform = w.record(246, cv5test::writeLinearTransformSurface(transformPayload, limits));
    const int32_t transformFace = w.rectangleFace(transform, -1, 1, 0, 2);
    CgmPayloadWriter filletPayload = on({plane});
    const int32_t fillet = w.record(241, cv5test::writeFilletSurface(filletPayload, 0));
    const int32_t filletFace = w.face(fillet, {});
    w.load();

    auto face = faceOf(246, transformFace);
    ReversedBoxFace reversed(BRepWriter::index(filletFace), nullptr);
    const struct {
        const char* what;
        std::unique_ptr<CC5GeomSurface> surface;
        double box[4];
    } cases[] = {
        {"the face's box, not the surface's limits", face->getSurface(), {-1, 1, 0, 2}},
        {"the surface's own limits outside a face", surfaceOf(246, transform), {-10, 10, -5, 5}},
        {"a box reported reversed", reversed.getSurface(), {-1, 1, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.surface);
        C5K_SurfaceEvaluator evaluator(c.surface.get());
        oxModelDefn::parametric_domain u, v;
        evaluator.uDomain(u);
        evaluator.vDomain(v);
        EXPECT_NEAR(u.getLow(), c.box[0], 1e-12);
        EXPECT_NEAR(u.getHigh(), c.box[1], 1e-12);
        EXPECT_NEAR(v.getLow(), c.box[2], 1e-12);
        EXPECT_NEAR(v.getHigh(), c.box[3], 1e-12);
        EXPECT_FALSE(u.isPeriodic() || v.isPeriodic());
        EXPECT_EQ(evaluator.dimension(), 3);
    }

    // The fit lies over exactly the box, and the box's reading is timed.
    cv5test::OutputCapture messages(2);
    // The capture begins after the loop, so the box message checked below comes from the fit's own
    // reading of the box and not from the evaluators above.
    auto fit = C5K_Surface::fitSurface(cases[0].surface.get(), kFitTolerance).dynamicCast<oxModelDefn::b_spline_surface>();
    ASSERT_TRUE(fit);
    oxModelDefn::parametric_domain u, v;
    fit->getUDomain(u);
    fit->getVDomain(v);
    EXPECT_DOUBLE_EQ(u.getLow(), -1);
    EXPECT_DOUBLE_EQ(u.getHigh(), 1);
    EXPECT_DOUBLE_EQ(v.getLow(), 0);
    EXPECT_DOUBLE_EQ(v.getHigh(), 2);
    const std::string boxMessage = "Face[" + std::to_string(BRepWriter::index(transformFace)) + "] outer loop uv bounding box in ";
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the box message comes before anything else.
    EXPECT_EQ(messages.text().rfind(boxMessage, 0), 0u) << messages.text();
    EXPECT_NE(messages.text().find("Fit surface  (type: Linear Transform Surface) in "), std::string::npos);
}

TEST_F(FittedSurfaces, TheEvaluatorHandsOnTheReadersDerivativesInTheInterfacesOrder)
{
    const int32_t ball = w.surface(203, sphere());
    CgmPayloadWriter filletPayload = on({ball});
    const int32_t fillet = w.record(241, cv5test::writeFilletSurface(filletPayload, 0));
    const int32_t supportless = w.record(212, on({kNoSurface}));
    w.load();

    auto surface = surfaceOf(241, fillet);
    double P[3], Du[3], Dv[3], Duu[3], Duv[3], Dvv[3];
    // The reader takes the mixed derivative before the second v derivative, the evaluator after
    // it. The two calls therefore pass their last two arrays in opposite order.
    ASSERT_EQ(surface->evalPoint(0.3, 0.4, P, Du, Dv, Duu, Duv, Dvv), 1);
    // If the two were equal here, swapped arrays would go unnoticed. With x = 2 cos v cos u on the
    // sphere, the mixed derivative is about 0.23 and the second v derivative about -1.76.
    ASSERT_NE(Duv[0], Dvv[0]);
    C5K_SurfaceEvaluator evaluator(surface.get());
    const double uv[2] = {0.3, 0.4};
    double p[3], du[3], dv[3], duu[3], dvv[3], duv[3];
    ASSERT_TRUE(evaluator.evaluate(uv, p, du, dv, duu, dvv, duv));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p[k], P[k]);
        EXPECT_EQ(du[k], Du[k]);
        EXPECT_EQ(dv[k], Dv[k]);
        EXPECT_EQ(duu[k], Duu[k]);
        EXPECT_EQ(dvv[k], Dvv[k]);
        EXPECT_EQ(duv[k], Duv[k]);
    }
    // The sphere is closed in its longitude only.
    EXPECT_TRUE(evaluator.closedU());
    EXPECT_FALSE(evaluator.closedV());

    auto failing = surfaceOf(212, supportless);
    C5K_SurfaceEvaluator refused(failing.get());
    // The 7s show whether a refused evaluation writes to the point; it must return false and leave
    // the first coordinate as it was.
    double untouched[3] = {7, 7, 7};
    EXPECT_FALSE(refused.evaluate(uv, untouched, du, dv, duu, dvv, duv));
    EXPECT_EQ(untouched[0], 7);
    EXPECT_FALSE(refused.closedU());
}

// Every kind the dispatcher fits, as the face adapters call it: a B-spline
// within the tolerance of the reader over the face's box, recorded under the
// surface record.
TEST_F(FittedSurfaces, EveryProceduralKindIsFittedOverItsFace)
{
    const int32_t plane = w.plane();
    const int32_t tube = w.surface(201, cylinder());
    const int32_t ball = w.surface(203, sphere());
    CgmPayloadWriter swept = on({tube}), fillet = on({tube}), chamfer = on({tube}), offsetOut = on({ball}),
                     resultPlane = on({plane, plane}), transform = on({plane}), ruledPayload = on({}),
                     filletCRPayload = on({});
    cv5test::LinearTransformFixture scaling;
    scaling.locals = {-3, -3, 3, 3};
    scaling.spans = {1, 1, 1, 1};
    scaling.matrix = {2, 0, 0, 0, 1, 0, 0, 0.5, 1, 5, 0, 0};
    // Records are written while the table is initialised, in the order of its rows, and each row
    // keeps the tag it was given. Boxes are low u, high u, low v, high v and lie within the
    // support's own range; the tube's, for example, is [0, 2 pi] by [-10, 10].
    const struct {
        const char* what;
        int code;
        int32_t tag;
        double box[4];
        const char* typeName;
        int straightDegree;  // the ruled fit's degree across
    } cases[] = {
        {"swept", 212, w.record(212, swept), {0.5, 2.5, -1, 3}, "Swept Surface", 0},
        {"fillet", 241, w.record(241, cv5test::writeFilletSurface(fillet, 0)), {0.5, 2.5, -1, 3}, "Fillet Surface", 0},
        {"chamfer", 244, w.record(244, chamfer.int16(1).int16(1).byte(0).int16(1)), {0.5, 2.5, -1, 3},
         "Chamfer Surface", 0},
        {"draft", 242, w.record(242, on({plane}).int16(1).int16(1)), {-1, 1, 0, 2}, "Draft Surface", 0},
        {"spec", 251, w.record(251, on({plane}).int16(0).float64s({0, 0, 0, 0})), {-1, 1, 0, 2}, "Spec Surface", 0},
        {"procedural offset", 215,
         w.record(215, cv5test::writeProceduralOffsetSurface(offsetOut, 1, 0, -kPi / 2, 2 * kPi, kPi / 2)),
         {0.5, 2, -0.5, 0.5}, "Procedural Offset Surface", 0},
        {"linear transform", 246, w.record(246, cv5test::writeLinearTransformSurface(transform, scaling)),
         {-1, 1, 0, 2}, "Linear Transform Surface", 0},
        {"offset", 214, w.record(214, cv5test::writeOffsetSurface(resultPlane, 2, {0, 0, 0, 0})), {-1, 1, 0, 2},
         "Offset Surface", 0},
        {"constant-radius fillet", 216, w.record(216, cv5test::writeFilletCRSurface(filletCRPayload, filletCR())),
         {0, 1, 0, 1}, "FilletCR Surface", 0},
        {"ruled", 243, w.record(243, cv5test::writeRuledSurface(ruledPayload, ruled())), {0, 2, 0, 1}, nullptr, 1},
    };
    // faces[k] belongs to cases[k]. The faces have to be written before the load, which is why
    // they are collected here and not made in the loop below.
    std::vector<int32_t> faces;
    for (const auto& c : cases)
        faces.push_back(w.rectangleFace(c.tag, c.box[0], c.box[1], c.box[2], c.box[3]));
    w.load();

    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(c.what);
        auto face = faceOf(c.code, faces[k]);
        ASSERT_TRUE(face);
        auto surface = face->getSurface();
        ASSERT_TRUE(surface);
        cv5test::OutputCapture messages(2);
        // The first flag asks for a trimmed result and the second forces a fit. With both false a
        // fit is made only where the surface needs one, as the rows here do.
        ox::Reference<oxModelDefn::surface> neutral =
            C5K_Surface::convertSurfaceGeometry(surface.get(), false, false, kFitTolerance);
        auto fit = neutral.dynamicCast<oxModelDefn::b_spline_surface>();
        ASSERT_TRUE(fit) << messages.text();
        EXPECT_EQ(processed(c.tag), ox::Reference<oxModelDefn::entity>(neutral));
        EXPECT_EQ(fit->getSurfaceForm(), oxModelDefn::b_spline_surface_form::not_given);
        EXPECT_EQ(fit->getKnotSpec(), oxModelDefn::knot_type::not_given);
        if (c.typeName) {
            EXPECT_NE(messages.text().find(std::string("(type: ") + c.typeName + ") in "), std::string::npos)
                << messages.text();
        }
        // The straight direction may end up as u or as v of the fit, so degree 1 is accepted in
        // either.
        if (c.straightDegree) {
            EXPECT_TRUE(fit->getU().degree == 1 || fit->getV().degree == 1);
        }
        // The callback gives the allowed deviation, and pointExcess is what the measured one
        // exceeds it by. Within the tolerance the excess is therefore 0 or less.
        const cv5test::SurfaceAgreement agreement = cv5test::compareSurfaces(
            *surface, *fit, cv5test::Mirror::none, c.box[0], c.box[1], c.box[2], c.box[3], 10,
            [](double) { return kFitTolerance; });
        EXPECT_TRUE(agreement.evaluated);
        EXPECT_LE(agreement.pointExcess, 0.0);
    }
}

TEST_F(FittedSurfaces, TrimmedFitsAndForcedFits)
{
    const int32_t tube = w.surface(201, cylinder());
    CgmPayloadWriter filletPayload = on({tube});
    const int32_t fillet = w.record(241, cv5test::writeFilletSurface(filletPayload, 0));
    const int32_t filletFace = w.rectangleFace(fillet, 0.5, 2.5, -1, 3);
    const int32_t plane = w.plane();
    const int32_t planeFace = w.rectangleFace(plane, -1, 1, 0, 2);
    const int32_t supportless = w.record(212, on({kNoSurface}));
    w.load();
    auto face = faceOf(241, filletFace);
    auto surface = face->getSurface();

    // An empty range leaves the fit whole; any other is clamped into it.
    const int fitsBefore = oxTranslatorCATIA5::getFitTimes().count(oxTranslatorCATIA5::C5K_FitKind::surface);
    auto whole = C5K_Surface::fitAndTrimToRange(surface.get(), 3, 3, 0, 1, kFitTolerance);
    EXPECT_TRUE(whole.dynamicCast<oxModelDefn::b_spline_surface>());
    EXPECT_GT(oxTranslatorCATIA5::getFitTimes().count(oxTranslatorCATIA5::C5K_FitKind::surface), fitsBefore)
        << "the fit is tallied";
    // The face's box is [0.5, 2.5] by [-1, 3]. In u the low end 0 rises to 0.5 and 1.5 stays; in v
    // 0 stays and 9 drops to 3.
    auto piece = C5K_Surface::fitAndTrimToRange(surface.get(), 0, 1.5, 0, 9, kFitTolerance)
                     .dynamicCast<oxModelDefn::rectangular_trimmed_surface>();
    ASSERT_TRUE(piece);
    EXPECT_DOUBLE_EQ(piece->getU1(), 0.5);
    EXPECT_DOUBLE_EQ(piece->getU2(), 1.5);
    EXPECT_DOUBLE_EQ(piece->getV1(), 0);
    EXPECT_DOUBLE_EQ(piece->getV2(), 3);
    EXPECT_TRUE(piece->getBasisSurface().dynamicCast<oxModelDefn::b_spline_surface>());
    EXPECT_FALSE(processed(fillet)) << "trimming to a range records nothing";

    // A forced fit turns even a plane into a B-spline, trimmed when asked.
    auto planarFace = faceOf(200, planeFace);
    auto planar = planarFace->getSurface();
    auto forced = C5K_Surface::convertSurfaceGeometry(planar.get(), false, true, kFitTolerance);
    EXPECT_TRUE(forced.dynamicCast<oxModelDefn::b_spline_surface>());
    auto forcedTrimmed = C5K_Surface::convertSurfaceGeometry(planar.get(), true, true, kFitTolerance)
                             .dynamicCast<oxModelDefn::rectangular_trimmed_surface>();
    ASSERT_TRUE(forcedTrimmed);
    EXPECT_DOUBLE_EQ(forcedTrimmed->getU1(), -1);
    EXPECT_DOUBLE_EQ(forcedTrimmed->getV2(), 2);

    // A fit that fails says so after its timing.
    auto failing = surfaceOf(212, supportless);
    cv5test::OutputCapture messages(2);
    EXPECT_FALSE(C5K_Surface::convertSurfaceGeometry(failing.get(), false, false, kFitTolerance));
    const std::string& text = messages.text();
    EXPECT_EQ(text.rfind("Fit surface  (type: Swept Surface) in ", 0), 0u) << text;
    const std::string failure = "Could not evaluate Surface .\n";
    // Without this check a text shorter than the message would make the unsigned subtraction below
    // wrap around, and substr would throw instead of reporting a mismatch.
    ASSERT_GE(text.size(), failure.size());
    EXPECT_EQ(text.substr(text.size() - failure.size()), failure);
    EXPECT_FALSE(processed(supportless));
}

// A construction on a B-spline support is that support, exactly: no fit.
TEST_F(FittedSurfaces, ABSplineSupportIsTakenOverExactly)
{
    const int32_t patch = w.record(231, cv5test::bsplineSurfacePayload(bumpyPatch()));
    const int32_t swept = w.record(212, on({patch}));
    // The offset names the patch both as its result surface and as its base. The result surface is
    // taken over as it stands, so the distance 1 moves nothing.
    CgmPayloadWriter offsetPayload = on({patch, patch});
    const int32_t offset = w.record(214, cv5test::writeOffsetSurface(offsetPayload, 1, {0, 0, 0, 0}));
    const int32_t sweptFace = w.rectangleFace(swept, 0, 1, 0, 2);
    const int32_t offsetFace = w.rectangleFace(offset, 0, 1, 0, 2);
    w.load();
    catia5Import::getImporter()->clearProcessedID();

    const struct {
        int code;
        int32_t tag, face;
    } cases[] = {{212, swept, sweptFace}, {214, offset, offsetFace}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto face = faceOf(c.code, c.face);
        auto surface = face->getSurface();
        cv5test::OutputCapture messages(2);
        auto exact = C5K_Surface::convertSurfaceGeometry(surface.get(), false, false, kFitTolerance);
        ASSERT_TRUE(exact);
        EXPECT_EQ(messages.text().find("Fit surface"), std::string::npos);
        EXPECT_EQ(processed(c.tag), ox::Reference<oxModelDefn::entity>(exact));
        // One neutral surface stands under two records, the construction and its support, so both
        // conversions of the loop have to arrive at the patch's own surface.
        EXPECT_EQ(processed(patch), ox::Reference<oxModelDefn::entity>(exact));
    }
}

// Offsets whose fit fails become exact offsets of the surface below their
// face's chain, by the chain's whole distance.
TEST_F(FittedSurfaces, OffsetsFallBackOnTheirBaseSurface)
{
    const int32_t plane = w.plane();
    const int32_t ball = w.surface(203, sphere());
    auto offsetRecord = [&](double distance, int32_t base) {
        // The first reference is the offset's result surface. Pointing it at the vertex makes the
        // evaluation fail, and with it the fit; the second reference, the base, is what the
        // fallback then works from.
        CgmPayloadWriter payload = on({kNoSurface, base});
        return w.record(214, cv5test::writeOffsetSurface(payload, distance, {0, 0, 0, 0}));
    };
    const int32_t byTwo = offsetRecord(2, plane);
    const int32_t byTwoAgain = offsetRecord(2, plane);
    const int32_t inner = offsetRecord(3, plane);
    // An offset of an offset: 2 over an inner 3 over the plane, expected below as one offset of
    // the plane by 5.
    const int32_t outer = offsetRecord(2, inner);
    const int32_t byZero = offsetRecord(0, ball);
    const int32_t wrongFace = w.record(214, on({kNoSurface, plane}));
    const int32_t proceduralFace = w.rectangleFace(w.record(215, on({})), 0, 1, 0, 1);
    const struct {
        const char* what;
        int32_t surface, face;
        int32_t base;
        double distance;
        std::string messages;
    } cases[] = {
        {"over a plane", byTwo, w.rectangleFace(byTwo, 0, 1, 0, 1), plane, 2, ""},
        {"over the same plane", byTwoAgain, w.rectangleFace(byTwoAgain, 0, 1, 0, 1), plane, 2, ""},
        {"of an offset", outer, w.rectangleFace(outer, 0, 1, 0, 1), plane, 5, ""},
        {"by 0", byZero, w.rectangleFace(byZero, 0, 1, 0, 1), ball, 0,
         "Warning: Offset distance is 0 for Offset surface .\n"},
    };
    w.load();

    // Set by the first case over the plane. The later ones must get the same object, which shows
    // that the base is converted once and then found in the map.
    ox::Reference<oxModelDefn::surface> firstPlane;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto face = faceOf(214, c.face);
        auto surface = face->getSurface();
        cv5test::OutputCapture messages;
        auto exact = C5K_Surface::buildOffsetSurface(surface.get(), false, kFitTolerance)
                         .dynamicCast<oxModelDefn::offset_surface>();
        ASSERT_TRUE(exact);
        EXPECT_EQ(messages.text(), "Could not evaluate Surface .\n" + c.messages);
        EXPECT_EQ(exact->getDistance(), c.distance);
        EXPECT_EQ(exact->getSelfIntersect(), oxModelDefn::logical::logical_unknown) << "an offset is not checked for crossing itself";
        EXPECT_EQ(ox::Reference<oxModelDefn::entity>(exact->getBasisSurface()), processed(c.base));
        EXPECT_FALSE(processed(c.surface)) << "the face adapter records the exact offset";
        if (c.base == plane) {
            if (!firstPlane)
                firstPlane = exact->getBasisSurface();
            EXPECT_EQ(exact->getBasisSurface(), firstPlane) << "one plane for every offset over it";
        }
    }

    // An offset that is not under an offset face finds no base.
    auto proceduralOffsetFace = faceOf(215, proceduralFace);
    // Both surfaces refer to the plane as their base, yet neither gets an offset: the base is
    // looked for through the face, and the parent decides which error is printed.
    CC5GeomOffsetSurface underOtherFace(BRepWriter::index(wrongFace), proceduralOffsetFace.get());
    CC5GeomOffsetSurface alone(BRepWriter::index(wrongFace), nullptr);
    const struct {
        const char* what;
        CC5GeomSurface* surface;
        std::string message;
    } failures[] = {
        {"under a procedural offset face", &underOtherFace,
         "Error: Could not get the Offset face for Offset surface .\n"},
        {"without a face", &alone, "Error: Could not get the parent surface for Offset surface .\n"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        cv5test::OutputCapture messages;
        EXPECT_FALSE(C5K_Surface::buildOffsetSurface(f.surface, false, kFitTolerance));
        EXPECT_EQ(messages.text(), "Could not evaluate Surface .\n" + f.message);
    }
}

}  // namespace
