#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/model/b_spline_surface.h"
#include "host/model/bounded_curves.h"
#include "host/model/derived_surfaces.h"
#include "host/model/placements.h"
#include "host/model/swept_surfaces.h"
#include "reader/entities/c5_geom_bspline_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "tests/support/cgm_geometry_payloads.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/output_capture.h"
#include "tests/translator/adapters/surface_agreement.h"
#include "translator/adapters/c5k_curve.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"

// B-spline surfaces copied from their records, and extrusions and revolutions
// rebuilt over their converted profiles: each is the reader's surface in the
// reader's parameters and is recorded under its record.
namespace {

using cv5test::CgmPayloadWriter;
using oxTranslatorCATIA5::C5K_Surface;
using oxTranslatorCATIA5::catia5Import;

constexpr double kPi = kGeomPi;

// Records by tag; a record's index is its tag less one. Tag 1 is a point, as
// id 0 is none to the translator's maps.
enum Tag : int32_t {
    kBicubic = 2,
    kRational,
    kUnitWeights,
    kProfileLine,
    kProfileSpline,
    kExtrusion,
    kSplineExtrusion,
    kRevolution,
    kLeftHandedRevolution,
    kSweptOverSpline,
    kSweptOverExtrusion,
    kFlatExtrusion,
    kNotASpline,
    kWholeRevolution,
};

int32_t indexOf(int32_t tag) { return tag - 1; }

cv5test::BSplineSurfaceFixture bicubic()
{
    cv5test::BSplineSurfaceFixture patch;
    patch.u = {3, {0, 1}, {4, 4}};
    patch.v = {3, {0, 1}, {4, 4}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            patch.poles.insert(patch.poles.end(), {double(i), double(j), 0.3 * ((i * j) % 3)});
    return patch;
}

// A bilinear patch over [0, 1] x [0, 2] with the given weights (none: polynomial).
cv5test::BSplineSurfaceFixture bilinear(std::vector<double> weights)
{
    cv5test::BSplineSurfaceFixture patch;
    patch.u = {1, {0, 1}, {2, 2}};
    patch.v = {1, {0, 2}, {2, 2}};
    patch.poles = {0, 0, 0, 0, 2, 1, 1, 0, 0, 1, 2, 2};
    patch.weights = std::move(weights);
    return patch;
}

// A planar quadratic arc in x-z, the profile of the spline extrusion.
cv5test::BSplineCurveFixture profileSpline()
{
    cv5test::BSplineCurveFixture curve;
    curve.knots = {2, {0, 1}, {3, 3}};
    curve.poles = {1, 0, 0, 2, 0, 1, 1, 0, 2};
    curve.weights = {1, 0.7, 1};
    return curve;
}

CgmPayloadWriter doubles(const std::vector<double>& values, std::vector<int32_t> refs = {})
{
    return CgmPayloadWriter().refs(refs).float64s(values);
}

// Along d; v over [-1, 4], u limits at the profile's stored 0.2 and 0.8.
CgmPayloadWriter extrusion(int32_t profile, std::vector<double> d)
{
    d.insert(d.end(), {-1, 4, 1, 0, 0.2, 0.8});
    return doubles(d, {profile}).int32(1).int32(1);
}

// About (0, 0, zSign) through (0, 0, 1), over the angles [0.25, 2] (or a whole
// turn); the length factor 2 doubles the stored angles.
CgmPayloadWriter revolution(int32_t profile, double zSign, bool whole = false)
{
    CgmPayloadWriter payload =
        doubles({0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, zSign, whole ? 0 : 0.5, whole ? 4 * kPi : 4, 0.5, 2.5}, {profile});
    return payload.int32(1).int32(1).float64s({2, 1, 1, 0}).int32(0).float64(0);
}

class SweptSurfaceBuilders : public ::testing::Test {
protected:
    void SetUp() override
    {
        cv5test::CgmStreamWriter writer;
        writer.addRecord(10, 1, doubles({1, 2, 3}));
        writer.addRecord(231, kBicubic, cv5test::bsplineSurfacePayload(bicubic()));
        writer.addRecord(231, kRational, cv5test::bsplineSurfacePayload(bilinear({1, 0.5, 2, 1})));
        writer.addRecord(231, kUnitWeights, cv5test::bsplineSurfacePayload(bilinear({1, 1, 1, 1})));
        // The line x = 2 + t, z = t, stored over [0, 3].
        writer.addRecord(100, kProfileLine, doubles({2, 0, 0, 1, 0, 1, 1, 0, 3}));
        writer.addRecord(130, kProfileSpline, cv5test::bsplineCurvePayload(profileSpline()));
        writer.addRecord(210, kExtrusion, extrusion(kProfileLine, {0, 0, 5}));
        writer.addRecord(210, kSplineExtrusion, extrusion(kProfileSpline, {0, 1, 0.5}));
        writer.addRecord(211, kRevolution, revolution(kProfileLine, 1));
        writer.addRecord(211, kLeftHandedRevolution, revolution(kProfileLine, -1));
        writer.addRecord(212, kSweptOverSpline, CgmPayloadWriter().refs({kBicubic}).float64(1));
        writer.addRecord(212, kSweptOverExtrusion, CgmPayloadWriter().refs({kExtrusion}).float64(1));
        writer.addRecord(210, kFlatExtrusion, extrusion(kProfileLine, {0, 0, 0}));
        writer.addRecord(200, kNotASpline, doubles({1, 2, 3, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0}));
        writer.addRecord(211, kWholeRevolution, revolution(kProfileLine, 1, true));
        cv5test::loadCgmRecordTable(writer);
    }
    void TearDown() override
    {
        catia5Import::getImporter()->clearProcessedID();
        cv5test::forgetCgmDocument();
    }

    static std::unique_ptr<CC5GeomSurface> surfaceOf(int code, int32_t tag)
    {
        CC5GeomFactory factory;
        return factory.createSurface(code, indexOf(tag), nullptr);
    }
    static ox::Reference<oxModelDefn::entity> recorded(int32_t tag)
    {
        return catia5Import::getImporter()->getProcessedItem(indexOf(tag));
    }
};

std::vector<double> toStd(const ox::vector<double>& list) { return std::vector<double>(list.begin(), list.end()); }

TEST_F(SweptSurfaceBuilders, EachKindIsTheReadersSurfaceInItsParameters)
{
    const struct {
        const char* what;
        int code;
        int32_t tag;
        cv5test::Mirror mirror;
    } cases[] = {
        {"bicubic B-spline", 231, kBicubic, cv5test::Mirror::none},
        {"rational B-spline", 231, kRational, cv5test::Mirror::none},
        {"extrusion of a line", 210, kExtrusion, cv5test::Mirror::none},
        {"extrusion of a rational spline", 210, kSplineExtrusion, cv5test::Mirror::none},
        {"revolution of a line", 211, kRevolution, cv5test::Mirror::none},
        {"whole revolution of a line", 211, kWholeRevolution, cv5test::Mirror::none},
        // The neutral revolution turns right-handed about the record's Z, the
        // reader's the other way on a mirrored frame.
        {"left-handed revolution", 211, kLeftHandedRevolution, cv5test::Mirror::v},
    };
    cv5test::OutputCapture capture;
    for (const auto& c : cases) {
        auto reader = surfaceOf(c.code, c.tag);
        ASSERT_TRUE(reader) << c.what;
        ox::Reference<oxModelDefn::surface> neutral = C5K_Surface::convertSurfaceGeometry(reader.get(), false, false, 0.01);
        ASSERT_TRUE(neutral) << c.what;
        EXPECT_EQ(recorded(c.tag), ox::Reference<oxModelDefn::entity>(neutral)) << c.what;
        const double du = (reader->getUMax() - reader->getUMin()) / 6, dv = (reader->getVMax() - reader->getVMin()) / 6;
        const cv5test::SurfaceAgreement agreement = cv5test::compareSurfaces(
            *reader, *neutral, c.mirror, reader->getUMin() + du, reader->getUMax() - du, reader->getVMin() + dv,
            reader->getVMax() - dv, 5, [](double size) { return 1e-9 * (1 + size); });
        EXPECT_TRUE(agreement.evaluated) << c.what;
        EXPECT_LE(agreement.pointExcess, 0.0) << c.what;
        EXPECT_NEAR(agreement.normalCosine, 1.0, 1e-9) << c.what;
    }
    EXPECT_EQ(capture.text(), "");
}

TEST_F(SweptSurfaceBuilders, BSplineRecordsGiveTheirKnotsOnePerEntryAndOneWeightPerPole)
{
    const struct {
        const char* what;
        int32_t tag;
        int degrees, poles;
        std::vector<double> uKnots;
        std::vector<double> weights;  // empty: polynomial
    } cases[] = {
        {"bicubic patch", kBicubic, 3, 4, {0, 0, 0, 0, 1, 1, 1, 1}, {}},
        {"weights of a rational record", kRational, 1, 2, {0, 0, 1, 1}, {1, 0.5, 2, 1}},
        // Stored weights that are all 1 describe a polynomial surface.
        {"unit weights", kUnitWeights, 1, 2, {0, 0, 1, 1}, {}},
    };
    for (const auto& c : cases) {
        auto spline = C5K_Surface::buildBSplineSurface(surfaceOf(231, c.tag).get(), false)
                          .dynamicCast<oxModelDefn::b_spline_surface>();
        ASSERT_TRUE(spline) << c.what;
        EXPECT_EQ(spline->getU().degree, c.degrees) << c.what;
        EXPECT_EQ(spline->getV().degree, c.degrees) << c.what;
        EXPECT_EQ(spline->getU().count, c.poles) << c.what;
        EXPECT_EQ(spline->getV().count, c.poles) << c.what;
        EXPECT_EQ(toStd(spline->getU().knots), c.uKnots) << c.what;
        EXPECT_EQ(spline->getU().multiplicities.size(), c.uKnots.size()) << c.what;
        for (int32_t multiplicity : spline->getU().multiplicities)
            EXPECT_EQ(multiplicity, 1) << c.what;
        EXPECT_EQ(spline->getControlPoints().size(), size_t(c.poles * c.poles)) << c.what;
        EXPECT_EQ(spline->isRational(), !c.weights.empty()) << c.what;
        EXPECT_EQ(toStd(spline->getWeights()), c.weights) << c.what;
    }
    // Poles row by row: the second pole of the first u row is the record's second.
    auto bicubicSpline = C5K_Surface::buildBSplineSurface(surfaceOf(231, kBicubic).get(), false)
                             .dynamicCast<oxModelDefn::b_spline_surface>();
    ASSERT_TRUE(bicubicSpline);
    EXPECT_EQ(bicubicSpline->getControlPoints()[1]->getPoint().y, 1.0);
    EXPECT_EQ(bicubicSpline->getControlPoints()[4]->getPoint().x, 1.0);
}

// A B-spline record whose limits are set by the test, as a face over a part
// of the surface would give them.
class LimitedBSpline : public CC5GeomBSplineSurface {
public:
    LimitedBSpline(int32_t record, double u0, double u1, double v0, double v1)
        : CC5GeomBSplineSurface(record, nullptr), limits_{u0, u1, v0, v1}
    {
    }
    double getUMin() override { return limits_[0]; }
    double getUMax() override { return limits_[1]; }
    double getVMin() override { return limits_[2]; }
    double getVMax() override { return limits_[3]; }

private:
    double limits_[4];
};

TEST_F(SweptSurfaceBuilders, TrimmedBSplinesKeepRectanglesOfExtentOneWayAndClampIntoTheirDomain)
{
    const struct {
        const char* what;
        double limits[4];
        bool trimmed;
        double expected[4];
    } cases[] = {
        {"degenerate in v only", {0, 1, 0.5, 0.5}, true, {0, 1, 0.5, 0.5}},
        {"degenerate both ways", {1, 1, 0.5, 0.5}, false, {}},
        {"past the open u domain", {-0.5, 1.5, 0.25, 0.75}, true, {0, 1, 0.25, 0.75}},
        {"the record's own limits", {0, 1, 0, 1}, true, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        LimitedBSpline reader(indexOf(kBicubic), c.limits[0], c.limits[1], c.limits[2], c.limits[3]);
        ox::Reference<oxModelDefn::surface> built = C5K_Surface::buildBSplineSurface(&reader, true);
        ASSERT_TRUE(built) << c.what;
        EXPECT_EQ(recorded(kBicubic), ox::Reference<oxModelDefn::entity>(built)) << c.what;
        auto trimmed = built.dynamicCast<oxModelDefn::rectangular_trimmed_surface>();
        EXPECT_EQ(bool(trimmed), c.trimmed) << c.what;
        if (!trimmed) {
            EXPECT_TRUE(built.dynamicCast<oxModelDefn::b_spline_surface>()) << c.what;
            continue;
        }
        EXPECT_EQ(trimmed->getU1(), c.expected[0]) << c.what;
        EXPECT_EQ(trimmed->getU2(), c.expected[1]) << c.what;
        EXPECT_EQ(trimmed->getV1(), c.expected[2]) << c.what;
        EXPECT_EQ(trimmed->getV2(), c.expected[3]) << c.what;
    }
}

TEST_F(SweptSurfaceBuilders, SweptSurfacesStandOnTheirProfileAlongTheRecordsAxis)
{
    // The extrusion's vector keeps the direction's length.
    auto extruded = C5K_Surface::buildExtrusion(surfaceOf(210, kExtrusion).get(), false)
                        .dynamicCast<oxModelDefn::surface_of_linear_extrusion>();
    ASSERT_TRUE(extruded);
    const ox::Reference<oxModelDefn::vector>& axis = extruded->getExtrusionAxis();
    EXPECT_EQ(axis->getMagnitude(), 5.0);
    EXPECT_EQ(axis->getOrientation()->getRatios().z, 1.0);
    EXPECT_EQ(axis->getOrientation()->getRatios().x, 0.0);
    // The profile is converted once and recorded under its own record.
    EXPECT_EQ(recorded(kProfileLine), ox::Reference<oxModelDefn::entity>(extruded->getSweptCurve()));

    // A profile converted before (by a curve adapter or an earlier face) is reused.
    ox::Reference<oxModelDefn::curve> earlier = extruded->getSweptCurve();
    catia5Import::getImporter()->clearProcessedID();
    catia5Import::getImporter()->markProcessedID(indexOf(kProfileLine), earlier);
    auto again = C5K_Surface::buildExtrusion(surfaceOf(210, kExtrusion).get(), false)
                     .dynamicCast<oxModelDefn::surface_of_linear_extrusion>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getSweptCurve(), earlier);

    // The revolution: the transposed surface about the record's unit Z, its
    // angle in radians; trimmed to the reader's limits when asked.
    auto revolved = C5K_Surface::buildRevolution(surfaceOf(211, kRevolution).get(), true)
                        .dynamicCast<oxModelDefn::rectangular_trimmed_surface>();
    ASSERT_TRUE(revolved);
    auto reader = surfaceOf(211, kRevolution);
    EXPECT_EQ(revolved->getV1(), reader->getVMin());
    EXPECT_EQ(revolved->getV2(), reader->getVMax());
    auto radians = revolved->getBasisSurface().dynamicCast<oxModelDefn::reparametrised_surface>();
    ASSERT_TRUE(radians);
    auto turned = radians->getBasisSurface().dynamicCast<oxModelDefn::reparametrised_surface>();
    ASSERT_TRUE(turned);
    EXPECT_TRUE(turned->isTransposed());
    auto basis = turned->getBasisSurface().dynamicCast<oxModelDefn::surface_of_revolution>();
    ASSERT_TRUE(basis);
    EXPECT_EQ(basis->getAxisPosition()->getAxisVector().z, 1.0);
    EXPECT_EQ(basis->getAxisPosition()->getOrigin().z, 1.0);
}

// The seam of a surface of revolution runs along its profile. One short of a
// turn is written with its profile turned to the middle of the angles it
// leaves out, so that the seam lies off its faces, which end on the profile
// otherwise; its parameters stay the reader's. A whole turn keeps its profile,
// as does a mirrored frame, whose angle runs against the neutral one.
TEST_F(SweptSurfaceBuilders, ARevolutionShortOfATurnHasItsSeamOppositeItsAngles)
{
    const struct {
        const char* what;
        int32_t tag;
        bool turned;
    } cases[] = {
        {"revolution over [0.25, 2]", kRevolution, true},
        {"whole revolution", kWholeRevolution, false},
        {"left-handed revolution", kLeftHandedRevolution, false},
    };
    for (const auto& c : cases) {
        auto reader = surfaceOf(211, c.tag);
        auto radians = C5K_Surface::buildRevolution(reader.get(), false).dynamicCast<oxModelDefn::reparametrised_surface>();
        ASSERT_TRUE(radians) << c.what;
        auto transposed = radians->getBasisSurface().dynamicCast<oxModelDefn::reparametrised_surface>();
        ASSERT_TRUE(transposed) << c.what;
        auto revolved = transposed->getBasisSurface().dynamicCast<oxModelDefn::surface_of_revolution>();
        ASSERT_TRUE(revolved) << c.what;
        // The reader's angle at which the written angle (degrees) is 0.
        const oxModelDefn::reparametrised_surface::linear_map v = radians->getVMap();
        const double seam = -v.offset / v.scale;
        EXPECT_NEAR(seam, c.turned ? (reader->getVMin() + reader->getVMax()) / 2 - kPi : 0, 1e-12) << c.what;
        oxModelDefn::parametric_domain angles;
        radians->getVDomain(angles);
        EXPECT_TRUE(angles.isPeriodic()) << c.what;
        EXPECT_LE(angles.getLow(), reader->getVMin()) << c.what << ": the reader's angles within the first turn";
        EXPECT_GE(angles.getHigh(), reader->getVMax()) << c.what;
        EXPECT_EQ(revolved->getSweptCurve() == recorded(kProfileLine), !c.turned)
            << c.what << ": the profile record keeps its curve, the turned surface a turned copy";
    }
}

TEST_F(SweptSurfaceBuilders, ASweptSurfaceTakesItsBSplineSupportExactly)
{
    cv5test::OutputCapture capture;
    ox::Reference<oxModelDefn::surface> swept =
        C5K_Surface::convertSurfaceGeometry(surfaceOf(212, kSweptOverSpline).get(), false, false, 0.01);
    ASSERT_TRUE(swept.dynamicCast<oxModelDefn::b_spline_surface>());
    EXPECT_EQ(recorded(kSweptOverSpline), ox::Reference<oxModelDefn::entity>(swept));
    EXPECT_EQ(recorded(kBicubic), ox::Reference<oxModelDefn::entity>(swept));
    EXPECT_EQ(capture.text(), "");
    // Any other support is fitted.
    EXPECT_FALSE(C5K_Surface::convertSupportBSpline(surfaceOf(212, kSweptOverExtrusion).get(), false));
    ox::Reference<oxModelDefn::surface> fitted =
        C5K_Surface::convertSurfaceGeometry(surfaceOf(212, kSweptOverExtrusion).get(), false, false, 0.01);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(recorded(kSweptOverExtrusion), ox::Reference<oxModelDefn::entity>(fitted));
}

TEST_F(SweptSurfaceBuilders, RecordsThatCannotSupplyTheirSurfaceGiveNothing)
{
    cv5test::OutputCapture capture;
    const struct {
        const char* what;
        int code;
        int32_t tag;
    } cases[] = {
        // The classes over records of another kind: no knots, poles, profile or axis.
        {"B-spline class over a plane", 231, kNotASpline},
        {"extrusion class over a plane", 210, kNotASpline},
        {"revolution class over a plane", 211, kNotASpline},
        {"extrusion along no direction", 210, kFlatExtrusion},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(C5K_Surface::convertSurfaceGeometry(surfaceOf(c.code, c.tag).get(), false, false, 0.01)) << c.what;
        EXPECT_FALSE(C5K_Surface::convertSurfaceGeometry(surfaceOf(c.code, c.tag).get(), true, false, 0.01)) << c.what;
    }
    for (auto build : {&C5K_Surface::buildBSplineSurface, &C5K_Surface::buildExtrusion, &C5K_Surface::buildRevolution,
                       &C5K_Surface::convertSupportBSpline})
        EXPECT_FALSE(build(nullptr, true));
    EXPECT_FALSE(recorded(kNotASpline));
    EXPECT_EQ(capture.text(), "");
    // A swept record without support has nothing to take over and nothing to fit.
    EXPECT_FALSE(C5K_Surface::convertSupportBSpline(surfaceOf(212, kNotASpline).get(), true));
    EXPECT_FALSE(C5K_Surface::convertSurfaceGeometry(surfaceOf(212, kNotASpline).get(), true, false, 0.01));
}

}  // namespace
