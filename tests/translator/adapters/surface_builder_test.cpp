/*
 * Hand-written numeric records are turned into neutral surfaces, which are then compared with what
 * the reader evaluates from the same records. A test loads its records into a shared table, has
 * the factory make a reader surface over one of them, passes that to C5K_Surface and inspects the
 * result. The record index ties these steps together: it selects the data and is also the key
 * under which the importer keeps the converted surface. Table and importer map outlive a single
 * test, so the fixture clears both afterwards. The last test needs no records and checks surface
 * codes, their names and interval clamping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/model/derived_surfaces.h"
#include "host/model/elementary_surfaces.h"
#include "reader/entities/c5_geom_analytic_surfaces.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_values.h"
#include "tests/support/cgm_stream_writer.h"
#include "tests/support/cgm_table_loader.h"
#include "tests/support/output_capture.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"
#include "tests/translator/adapters/surface_agreement.h"

// The surface builder against the reader's own evaluation: every neutral
// surface is the reader's point set in the reader's parameters, with the
// reader's normal, and is recorded under its record.
namespace {

using oxTranslatorCATIA5::C5K_Surface;
using oxTranslatorCATIA5::catia5Import;

constexpr double kPi = kGeomPi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class SurfaceBuilder : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The tests number their records from 1 again, so an entry left in the importer's map
        // would stand for a surface of an earlier test.
        catia5Import::getImporter()->clearProcessedID();
        cv5test::forgetCgmDocument();
    }
};

// Unit frames: X, Y and the axis Z of the surfaces of revolution.
std::vector<double> frame(double zSign = 1)
{
    // Origin, X, Y and Z, three numbers each. A zSign of -1 turns only Z over and so makes the
    // frame left-handed. Z lies at indices 9 to 11, which the test of unsound data overwrites.
    return {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, zSign};
}

std::vector<double> plane()
{
    // The origin is followed by two unit directions at right angles: 0.6 * -0.8 + 0.8 * 0.6 = 0.
    // The second starts at index 6, where another test makes it parallel to the first.
    return {1, 2, 3, 0.6, 0.8, 0, -0.8, 0.6, 0, 1, 1, 0, 0, 0, 0};
}

// The stored u runs at twice the angle.
std::vector<double> cylinder(double radius)
{
    // For a radius of 2 the stored u range [0, 4 pi] is read as [0, 2 pi], which the trimming test
    // expects; v is stored as [-1, 4] and read unchanged.
    return {1, 2, 3, 0, 1, 0, 0, 0, 1, radius, 0, 4 * kPi, -1, 4, 1, 1};
}

// The record stores the complement of the half-angle.
std::vector<double> cone(double semiAngle, double radius, double zSign = 1)
{
    std::vector<double> values = frame(zSign);
    // A half-angle of pi/6 is stored as pi/3. The limits follow the radius: u over [0, 2 pi], then
    // v over [0, 3].
    values.insert(values.end(), {kPi / 2 - semiAngle, radius, 0, 2 * kPi, 0, 3, 1, 1, 0, 0, 0});
    return values;
}

std::vector<double> sphere(double radius)
{
    std::vector<double> values = frame();
    // u is the longitude over a whole turn, v the latitude from pole to pole.
    values.insert(values.end(), {radius, 0, 2 * kPi, -kPi / 2, kPi / 2, 1});
    return values;
}

std::vector<double> torus(double major, double minor, double v0, double v1)
{
    std::vector<double> values = frame();
    // The v limits are parameters because the torus's v map depends on them; u is a whole turn
    // throughout.
    values.insert(values.end(), {major, minor, 0, 2 * kPi, 0, 0, v0, v1, 0, 0, 1, 1, 0});
    return values;
}

// Loads the records as records 1, 2, ...: record 0 is a point, as id 0 is
// none to the translator's maps.
void loadRecords(const std::vector<std::pair<int, std::vector<double>>>& records)
{
    cv5test::CgmStreamWriter writer;
    writer.addRecord(10, 1, cv5test::CgmPayloadWriter().refs({}).float64s({1, 2, 3}));
    // Tags start at 1 and indices at 0, so entry k gets tag k + 2 and index k + 1. The tests
    // address records by index.
    for (size_t k = 0; k < records.size(); ++k)
        writer.addRecord(static_cast<int16_t>(records[k].first), static_cast<int32_t>(k + 2),
                         cv5test::CgmPayloadWriter().refs({}).float64s(records[k].second));
    cv5test::loadCgmRecordTable(writer);
}

std::unique_ptr<CC5GeomSurface> surfaceOf(int code, int record)
{
    // The code picks the reader class and the index picks the data. The two are not matched here,
    // which lets a test put a class over a record of another kind.
    CC5GeomFactory factory;
    return factory.createSurface(code, record, nullptr);
}

// The grid strictly inside the reader's ranges.
void expectReaderPointSet(CC5GeomSurface& reader, const oxModelDefn::surface& neutral, bool mirrored,
                          double extraTolerance, const std::string& what)
{
    // A sixth of the range is left off at each end. A sphere's latitude is thus compared over
    // [-pi/3, pi/3], clear of the poles, and a cone of radius 0 from v = 0.5, clear of its apex,
    // where a normal is not defined.
    const double du = (reader.getUMax() - reader.getUMin()) / 6, dv = (reader.getVMax() - reader.getVMin()) / 6;
    const cv5test::SurfaceAgreement agreement = cv5test::compareSurfaces(
        reader, neutral, mirrored ? cv5test::Mirror::u : cv5test::Mirror::none, reader.getUMin() + du,
        reader.getUMax() - du, reader.getVMin() + dv, reader.getVMax() - dv, 5, [&](double size) { return 1e-9 * (1 + size) + extraTolerance; });
    EXPECT_TRUE(agreement.evaluated) << what;
    // The allowance grows with the size handed to the callback: 1e-8 at size 9, plus the extra
    // tolerance of the case.
    EXPECT_LE(agreement.pointExcess, 0.0) << what;
    EXPECT_NEAR(agreement.normalCosine, 1.0, 1e-9) << what;
}

template <class T>
ox::Reference<T> basisOf(const ox::Reference<oxModelDefn::surface>& s)
{
    // Gives null both for a surface that is not reparametrised and for a basis of another type, so
    // callers assert the result before using it.
    auto mapped = s.dynamicCast<oxModelDefn::reparametrised_surface>();
    return mapped ? mapped->getBasisSurface().dynamicCast<T>() : nullptr;
}

TEST_F(SurfaceBuilder, AnalyticSurfacesAreTheReadersPointSetInItsParameters)
{
    const struct {
        const char* what;
        int code;
        std::vector<double> record;
        // On a left-handed frame the reader's angle runs against the neutral one, so the points
        // are matched with u mirrored.
        bool mirrored;
        // In model units. 0.001 degree is 1.75e-5 radian, which moves a point by 1.75e-5 on a tube
        // of radius 1 and by 3.5e-5 on one of radius 2, just inside the 2e-5 and 4e-5 allowed. The
        // cosine of the normals changes by only about 1.5e-10, so that check needs no extra room.
        double extraTolerance;
    } cases[] = {
        {"plane", 200, plane(), false, 0},
        {"cylinder", 201, cylinder(2), false, 0},
        {"cone", 202, cone(kPi / 4, 1.5), false, 0},
        {"cone of radius 0", 202, cone(kPi / 6, 0), false, 0},
        {"left-handed cone", 202, cone(kPi / 6, 1, -1), true, 0},
        {"sphere", 203, sphere(3), false, 0},
        // The neutral v is off by up to 0.001 degree of the tube's angle.
        {"torus", 204, torus(5, 1, 0.5, 2.5), false, 2e-5},
        {"torus of R = 1, r = 2", 204, torus(1, 2, -1, 1), false, 4e-5},
    };
    std::vector<std::pair<int, std::vector<double>>> records;
    for (const auto& c : cases)
        records.emplace_back(c.code, c.record);
    loadRecords(records);

    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        // The position in the table of cases is also the record index, so the records must be
        // loaded in the same order.
        const int record = static_cast<int>(k + 1);
        auto reader = surfaceOf(c.code, record);
        ASSERT_TRUE(reader) << c.what;
        ox::Reference<oxModelDefn::surface> neutral = C5K_Surface::convertSurfaceGeometry(reader.get(), false, false, 0.01);
        ASSERT_TRUE(neutral) << c.what;
        EXPECT_EQ(catia5Import::getImporter()->getProcessedItem(record),
                  ox::Reference<oxModelDefn::entity>(neutral))
            << c.what << " is recorded under its record";
        expectReaderPointSet(*reader, *neutral, c.mirrored, c.extraTolerance, c.what);
    }
}

TEST_F(SurfaceBuilder, ParameterMapsAndTorusFlagsFollowTheRecord)
{
    loadRecords({{202, cone(kPi / 4, 1)},
                 {203, sphere(1)},
                 {204, torus(2, 1, 0, 2 * kPi)},
                 {204, torus(1, 1, 0, kPi)},
                 {204, torus(-0.5, 1, 0, kPi)}});

    // mapVDomain(0, 1, 0, sqrt 2): basis height = new v cos(pi/4).
    auto cone45 = C5K_Surface::buildCone(surfaceOf(202, 1).get(), false).dynamicCast<oxModelDefn::reparametrised_surface>();
    ASSERT_TRUE(cone45);
    EXPECT_NEAR(cone45->getVMap().scale, std::sqrt(0.5), 1e-15);
    // The reader's angles are radians and those of the basis degrees: pi becomes 180.
    EXPECT_NEAR(cone45->getUMap().scale, 180 / kPi, 1e-12);
    EXPECT_TRUE(basisOf<oxModelDefn::conical_surface>(cone45));

    // The latitude in [-pi/2, pi/2] onto the sphere's [-90, 90].
    auto sphere1 = C5K_Surface::buildSphere(surfaceOf(203, 2).get(), false).dynamicCast<oxModelDefn::reparametrised_surface>();
    ASSERT_TRUE(sphere1);
    EXPECT_NEAR(sphere1->getVMap().scale, 180 / kPi, 1e-12);
    EXPECT_NEAR(sphere1->getVMap().offset, 0, 1e-12);

    // The torus is degenerate once the major radius does not exceed the minor one, equality
    // included. A negative major radius is given as its absolute value and selects the inner part:
    // -0.5 with 1 becomes 0.5, degenerate, outer false.
    const struct {
        int record;
        double major, minor;
        bool degenerate, outer;
    } tori[] = {{3, 2, 1, false, true}, {4, 1, 1, true, true}, {5, 0.5, 1, true, false}};
    for (const auto& t : tori) {
        // The reader surface lives only to the end of this statement; the neutral torus examined
        // below outlives it.
        auto built = C5K_Surface::buildTorus(surfaceOf(204, t.record).get(), false);
        auto basis = basisOf<oxModelDefn::toroidal_surface>(built);
        ASSERT_TRUE(basis) << t.record;
        EXPECT_EQ(basis->getMajorRadius(), t.major) << t.record;
        EXPECT_EQ(basis->getMinorRadius(), t.minor) << t.record;
        EXPECT_EQ(basis->isDegenerate(), t.degenerate) << t.record;
        EXPECT_EQ(basis->getSelectOuter(), t.outer) << t.record;
    }
    // v over [0, 2 pi] maps [-360.001, 0.001] onto it.
    auto whole = C5K_Surface::buildTorus(surfaceOf(204, 3).get(), false).dynamicCast<oxModelDefn::reparametrised_surface>();
    ASSERT_TRUE(whole);
    EXPECT_NEAR(whole->getVMap().offset, -360.001, 1e-9);
    // The map is stretched about the middle: v = pi gives exactly -180, while v = 0 and v = 2 pi
    // land 0.001 degree outside [-360, 0]. This is the deviation that the point comparison of the
    // tori allows for.
    EXPECT_NEAR(whole->getVMap().scale * 2 * kPi, 360.002, 1e-9);
}

TEST_F(SurfaceBuilder, TrimmingCutsToTheSurfacesLimitsAsGiven)
{
    loadRecords({{200, plane()}, {201, cylinder(2)}});

    const struct {
        int code, record;
        double u1, u2, v1, v2;
    } cases[] = {{200, 1, -1e6, 1e6, -1e6, 1e6}, {201, 2, 0, 2 * kPi, -1, 4}};
    for (const auto& c : cases) {
        // With the second argument true the result is the trimmed surface itself, and it is this
        // one, not its basis, that is recorded.
        auto trimmed = C5K_Surface::convertSurfaceGeometry(surfaceOf(c.code, c.record).get(), true, false, 0.01)
                           .dynamicCast<oxModelDefn::rectangular_trimmed_surface>();
        ASSERT_TRUE(trimmed) << c.code;
        EXPECT_DOUBLE_EQ(trimmed->getU1(), c.u1) << c.code;
        EXPECT_DOUBLE_EQ(trimmed->getU2(), c.u2) << c.code;
        EXPECT_DOUBLE_EQ(trimmed->getV1(), c.v1) << c.code;
        EXPECT_DOUBLE_EQ(trimmed->getV2(), c.v2) << c.code;
        EXPECT_TRUE(trimmed->getUSense() && trimmed->getVSense()) << c.code;
        EXPECT_EQ(catia5Import::getImporter()->getProcessedItem(c.record),
                  ox::Reference<oxModelDefn::entity>(trimmed))
            << c.code;
    }
    // Limits are passed unsorted.
    auto reversed = C5K_Surface::makeRectangularTrimmedSurface(C5K_Surface::buildPlane(surfaceOf(200, 1).get(), false),
                                                               5, -5, 2, 0)
                        .dynamicCast<oxModelDefn::rectangular_trimmed_surface>();
    // The limits 5, -5 and 2, 0 must come back in that order; sorting them would give u1 = -5 and
    // v2 = 2.
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->getU1(), 5.0);
    EXPECT_EQ(reversed->getV2(), 0.0);
    EXPECT_FALSE(C5K_Surface::makeRectangularTrimmedSurface(nullptr, 0, 1, 0, 1));
}

// A surface of any code, for the codes that the factory makes no class for.
class CodedSurface : public CC5GeomSurface {
public:
    // The base class gets index 0, the point record, so the code is all that tells one instance
    // from another.
    explicit CodedSurface(int code) : CC5GeomSurface(0, nullptr), code_(code) {}
    int getType() const override { return code_; }
    // Leaves its outputs unwritten.
    int evalPoint(double, double, double*, double*, double*, double*, double*, double*) override { return 0; }
    // The ranges are ordinary and not empty, so a refusal cannot be put down to the limits.
    double getUMin() override { return 0; }
    double getUMax() override { return 1; }
    double getVMin() override { return 0; }
    double getVMax() override { return 1; }

private:
    int code_;
};

TEST_F(SurfaceBuilder, SurfacesWithoutExactBuilderOrSoundDataGiveNothingSilently)
{
    std::vector<double> parallel = plane();
    // The second direction now equals the first, (0.6, 0.8, 0), so the two span no plane.
    parallel[6] = 0.6, parallel[7] = 0.8;
    std::vector<double> noAxis = cone(kPi / 6, 1);
    noAxis[9] = noAxis[10] = noAxis[11] = 0;
    // The defects differ by kind: parallel directions, a NaN radius, a zero axis, a missing radius
    // and, for the torus, a NaN lower v limit. The last is refused although no trimming is asked
    // for.
    loadRecords({{200, parallel},
                 {201, cylinder(kNaN)},
                 {202, noAxis},
                 {203, sphere(kGeomMissingValue)},
                 {204, torus(2, 1, kNaN, 1)}});

    // Capturing starts after the records are loaded, so the final check covers the output of the
    // conversions alone.
    cv5test::OutputCapture capture;
    EXPECT_FALSE(C5K_Surface::convertSurfaceGeometry(nullptr, false, false, 0.01));
    // Records that cannot supply the kind's data, or supply a missing or
    // infinite number or an axis of no length.
    for (int code : {200, 201, 202, 203, 204})
        EXPECT_FALSE(C5K_Surface::convertSurfaceGeometry(surfaceOf(code, 0).get(), false, false, 0.01)) << code;
    // Code 200 reads record 1 and code 204 record 5, following the order in which they were
    // loaded.
    for (int code : {200, 201, 202, 203, 204})
        EXPECT_FALSE(C5K_Surface::convertSurfaceGeometry(surfaceOf(code, code - 199).get(), false, false, 0.01))
            << code;
    // Codes of no surface.
    for (int code : {213, 230}) {
        CodedSurface coded(code);
        EXPECT_FALSE(C5K_Surface::convertSurfaceGeometry(&coded, false, false, 0.01)) << code;
    }
    EXPECT_EQ(capture.text(), "");
}

ox::Reference<oxModelDefn::loop> emptyLoop()
{
    // A loop without edges is enough, as the face test compares bounds by identity and order and
    // does not look inside them.
    return new oxModelDefn::edge_loop(ox::vector<ox::Reference<oxModelDefn::oriented_edge>>());
}

TEST_F(SurfaceBuilder, AFaceIsMadeFromItsSurfaceAndTheBoundsInTheirOrder)
{
    cv5test::CgmStreamWriter writer;
    writer.addRecord(10, 1, cv5test::CgmPayloadWriter().refs({}).float64s({1, 2, 3}));
    writer.addRecord(10, 2, cv5test::CgmPayloadWriter().refs({}).float64s({1, 2, 3}));
    writer.addRecord(200, 3, cv5test::CgmPayloadWriter().refs({}).float64s(plane()));
    cv5test::loadCgmRecordTable(writer);
    // The plane is the third record, with tag 3 but index 2.
    CC5GeomPlanarSurface entity(2, nullptr);

    C5K_Surface adapter;
    EXPECT_EQ(adapter.getTolerance(), 0.01);
    // Both export calls return 0 until an entity is set and 1 from then on.
    EXPECT_EQ(adapter.beginExport(), 0);
    EXPECT_EQ(adapter.endExport(), 0);
    adapter.setEntity(&entity);
    EXPECT_EQ(adapter.beginExport(), 1);
    EXPECT_EQ(adapter.endExport(), 1);

    ox::Reference<oxModelDefn::face_bound> outer = new oxModelDefn::face_outer_bound(emptyLoop(), true);
    ox::Reference<oxModelDefn::face_bound> inner = new oxModelDefn::face_bound(emptyLoop(), true);
    // The return value is the number of bounds held: a null bound is not added and leaves it at 0,
    // the next two give 1 and 2.
    EXPECT_EQ(adapter.addBound(nullptr), 0);
    EXPECT_TRUE(adapter.getBounds().isEmpty());
    EXPECT_FALSE(adapter.createFaceSurface()) << "no surface";
    EXPECT_EQ(adapter.setSurface(nullptr), 0);
    ox::Reference<oxModelDefn::surface> plane = C5K_Surface::buildPlane(&entity, false);
    EXPECT_EQ(adapter.setSurface(plane), 1);
    // A face needs a surface and at least one bound; either one missing gives null.
    EXPECT_FALSE(adapter.createFaceSurface()) << "no bound";
    EXPECT_EQ(adapter.addBound(outer), 1);
    EXPECT_EQ(adapter.addBound(inner), 2);

    auto face = adapter.createFaceSurface().dynamicCast<oxModelDefn::face_surface>();
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->getSameSense());
    EXPECT_EQ(face->getFaceGeometry(), plane);
    ASSERT_EQ(face->getNumBoundaries(), 2u);
    EXPECT_EQ(face->getBoundary(0), outer);
    EXPECT_EQ(face->getBoundary(1), inner);
    // The face carries the index of the entity's record as its step id.
    EXPECT_EQ(face->getStepID(), 2);
    EXPECT_EQ(adapter.getFace(), ox::Reference<oxModelDefn::face>(face));
    EXPECT_EQ(adapter.setFace(nullptr), 0);
    EXPECT_EQ(adapter.setItem(nullptr), 0);
    EXPECT_EQ(adapter.setItem(plane), 1);
    EXPECT_EQ(adapter.getItem(), ox::Reference<oxModelDefn::geometric_representation_item>(plane));
}

TEST(SurfaceCodes, FaceCodesNamesAndClamping)
{
    const int faces[] = {1200, 1201, 1202, 1203, 1204, 1210, 1211, 1212, 1214,
                         1215, 1216, 1231, 1241, 1242, 1243, 1244, 1246, 1251};
    // The range runs past both ends of the list and through its gaps, so codes such as 1213 are
    // checked to be refused.
    for (int code = 1190; code < 1310; ++code) {
        const bool face = std::find(std::begin(faces), std::end(faces), code) != std::end(faces);
        EXPECT_EQ(oxTranslatorCATIA5::isSurfaceEntityType(code), face) << code;
        // Cones, spheres, tori and revolutions count as angular; the cylinder, 1201, does not,
        // although its u is an angle too.
        EXPECT_EQ(oxTranslatorCATIA5::isAngularSurfaceType(code),
                  code == 1202 || code == 1203 || code == 1204 || code == 1211)
            << code;
        if (face) {
            // Face codes are surface codes plus 1000 and names are looked up by the surface code,
            // so 1204 is looked up as 204. The lookup does not take off the 1000 itself: 1200 is
            // "Unknown" below.
            EXPECT_STRNE(oxTranslatorCATIA5::surfaceTypeName(code - 1000), "Unknown") << code;
        }
    }
    EXPECT_FALSE(oxTranslatorCATIA5::isSurfaceEntityType(200));
    const struct {
        int code;
        const char* name;
    } names[] = {{200, "Planar Surface"}, {204, "Toroidal Surface"}, {215, "Procedural Offset Surface"},
                 {216, "FilletCR Surface"}, {246, "Linear Transform Surface"}, {251, "Spec Surface"},
                 {213, "Unknown"}, {1200, "Unknown"}};
    for (const auto& n : names)
        EXPECT_STREQ(oxTranslatorCATIA5::surfaceTypeName(n.code), n.name) << n.code;

    using oxTranslatorCATIA5::clampToInterval;
    EXPECT_EQ(clampToInterval(-1, 0, 2), 0.0);
    EXPECT_EQ(clampToInterval(3, 0, 2), 2.0);
    EXPECT_EQ(clampToInterval(1.5, 0, 2), 1.5);
    // NaN passes through instead of turning into one of the limits, so a bad parameter stays
    // recognisable after clamping.
    EXPECT_TRUE(std::isnan(clampToInterval(kNaN, 0, 2)));
}

}  // namespace
