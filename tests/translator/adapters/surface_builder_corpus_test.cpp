/*
 * Converts the surfaces under the faces of a corpus of parts and compares each result with the
 * reader's own surface on a grid over the face's box. The test opens one part at a time, and
 * checkFace adds what it finds for a decoded face to a report kept by surface type. The record
 * accessors take no part, only an index, so the work on a part is done before it is closed.
 * Expectations on the reports come after the last part, so one bad face does not hide the rest.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_topology_records.h"
#include "reader/entities/c5_geom_analytic_surfaces.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_bspline_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_geom_swept_surfaces.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/corpus_parts.h"
#include "tests/translator/adapters/surface_agreement.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"

// Every plane, cylinder, cone, sphere, torus, extrusion, revolution and
// B-spline surface that bears a face in the release 14 parts, through the
// surface builder as the face adapters call it: the neutral surface is the
// reader's over the face's parameter box.
namespace {

namespace fs = std::filesystem;
using oxTranslatorCATIA5::C5K_Surface;

// Collects the results for one surface type. The integers count faces, while the sets hold part
// and record number, so a surface shared by three faces adds 3 to faces but one entry to records.
// Converted faces without a box or without finite extent are not compared; disagreeing counts both
// the faces that were not converted and those that compared badly.
struct KindReport {
    int faces = 0;
    std::set<std::string> records;
    int converted = 0;
    int leftHanded = 0;
    std::set<std::string> leftHandedRecords;
    int unbounded = 0;  // no finite extent: the face adapter skips the face
    int withoutBox = 0;
    int disagreeing = 0;
    std::map<int, std::set<std::string>> profileRecords;  // by the profile curve's type
    std::set<std::string> rationalRecords;
    double worstDistance = 0;        // over exact profiles
    double worstFittedDistance = 0;  // over fitted profiles
    double worstExcess = 0;
    double worstCosine = 1;
    std::string firstDisagreement;
};

// Among these types 202 is the cone, 204 the torus, 210 and 211 the swept surfaces and 231 the
// B-spline. A face on another type returns from checkFace before it touches a report, so it
// appears in no count.
bool isCheckedKind(int32_t type)
{
    return (type >= 200 && type <= 204) || type == 210 || type == 211 || type == 231;
}

// The profile of a swept surface, null for the other kinds.
std::unique_ptr<CC5GeomCurve> profileOf(CC5GeomSurface& surface)
{
    if (auto* extrusion = dynamic_cast<CC5GeomExtrudeSurface*>(&surface))
        return extrusion->createProfileCurve();
    if (auto* revolution = dynamic_cast<CC5GeomRevolveSurface*>(&surface))
        return revolution->createProfileCurve();
    return nullptr;
}

// The profiles in a surface's parameter plane reach the curve builder's edge
// path, which fits them in space within 0.01; every other profile is exact.
constexpr double kFittedProfileAllowance = 0.01;

// The tube's v is off by up to 0.001 degree of its angle.
double extraAllowance(CC5GeomSurface& surface)
{
    // A thousandth of a degree is about 1.75e-5 radians, rounded up here to 2e-5; times the tube's
    // radius it becomes a distance, for example 0.001 for a radius of 50. The absolute value keeps
    // the allowance from going negative.
    if (surface.getType() == 204)
        return 2e-5 * std::fabs(static_cast<CC5GeomToroidalSurface&>(surface).getMinorRadius());
    const std::unique_ptr<CC5GeomCurve> profile = profileOf(surface);
    return profile && profile->isOnSurface() == 1 ? kFittedProfileAllowance : 0.0;
}

cv5test::Mirror mirrorOf(CC5GeomBoundedSurface& face)
{
    if (!C5K_Surface::isLeftHandedFace(&face))
        return cv5test::Mirror::none;
    // The negated parameter must be the angle, which is v on a revolution and u on the other
    // mirrored kinds.
    return face.getType() == 1211 ? cv5test::Mirror::v : cv5test::Mirror::u;
}

// Takes the index of a face record in the open part, builds the reader's surface from the record
// it refers to, converts it and compares the two. Each way out leaves its mark in the report,
// apart from the return for an unchecked type.
void checkFace(int32_t face, const std::string& part, std::map<int32_t, KindReport>& kinds)
{
    const int32_t record = getCgmRecordFirstRef(face);
    const int32_t type = getFirstRefSurfaceType(face);
    if (!isCheckedKind(type))
        return;
    KindReport& kind = kinds[type];
    ++kind.faces;
    kind.records.insert(part + " " + std::to_string(record));
    CC5GeomFactory factory;
    std::unique_ptr<CC5GeomSurface> surface = factory.createSurface(type, record, nullptr);
    if (std::unique_ptr<CC5GeomCurve> profile = surface ? profileOf(*surface) : nullptr)
        kind.profileRecords[profile->getType()].insert(part + " " + std::to_string(record));
    if (auto* spline = dynamic_cast<CC5GeomBSplineSurface*>(surface.get()); spline && spline->getRationalFlag() == 1)
        kind.rationalRecords.insert(part + " " + std::to_string(record));
    // A surface the factory could not make ends as a null neutral surface too, so both failures
    // are reported below as not converted.
    ox::Reference<oxModelDefn::surface> neutral =
        surface ? C5K_Surface::convertSurfaceGeometry(surface.get(), false, false, 0.01) : nullptr;
    const std::string where = part + " record " + std::to_string(record);
    if (!neutral) {
        ++kind.disagreeing;
        if (kind.firstDisagreement.empty())
            kind.firstDisagreement = where + " not converted";
        return;
    }
    ++kind.converted;
    // This one is built from the face, not from the surface record, because the parameter box and
    // the handedness belong to the face.
    std::unique_ptr<CC5GeomBoundedSurface> bounded = factory.createBoundedSurface(type, face, nullptr);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (!bounded || bounded->getUVRange(&u0, &u1, &v0, &v1) != 1) {
        ++kind.withoutBox;
        return;
    }
    // The grid needs finite ends to be spread between, so such a face is counted and left
    // uncompared.
    if (bounded->hasFiniteExtent() != 1) {
        ++kind.unbounded;
        return;
    }
    // The face's turn on a mirrored frame is the point at the negated angle
    // and the normal opposite.
    const cv5test::Mirror mirror = mirrorOf(*bounded);
    kind.leftHanded += mirror != cv5test::Mirror::none ? 1 : 0;
    if (mirror != cv5test::Mirror::none)
        kind.leftHandedRecords.insert(part + " " + std::to_string(record));
    const double extra = extraAllowance(*surface);
    // The grid has 5 by 5 points, both ends included. The allowance grows with the distance from
    // the origin, as rounding does: at 999 it is 1e-6, plus the extra for a torus or a fitted
    // profile.
    const cv5test::SurfaceAgreement agreement = cv5test::compareSurfaces(
        *surface, *neutral, mirror, u0, u1, v0, v1, 5, [extra](double size) { return 1e-9 * (1 + size) + extra; });
    // Fitted profiles have their own maximum, since deviations near 0.01 would hide the far
    // smaller ones of exact surfaces.
    double& worst = extra == kFittedProfileAllowance ? kind.worstFittedDistance : kind.worstDistance;
    worst = std::max(worst, agreement.worstDistance);
    kind.worstExcess = std::max(kind.worstExcess, agreement.pointExcess);
    kind.worstCosine = std::min(kind.worstCosine, agreement.normalCosine);
    // A fitted profile turns the tangent plane a little, never about.
    const double normalTolerance = extra == kFittedProfileAllowance ? 1e-2 : 1e-9;
    // A cosine tolerance of 1e-2 lets the normals differ by about 8 degrees, one of 1e-9 by about
    // 4.5e-5 radians. A normal pointing the opposite way gives a cosine near -1 and fails under
    // either.
    if (!agreement.evaluated || agreement.pointExcess > 0 || agreement.normalCosine < 1 - normalTolerance) {
        ++kind.disagreeing;
        if (kind.firstDisagreement.empty())
            kind.firstDisagreement = where + " by " + std::to_string(agreement.pointExcess) + ", normal cosine " +
                                     std::to_string(agreement.normalCosine);
    }
}

TEST(SurfaceBuilderCorpus, EveryExactSurfaceOfAFaceIsTheReadersSurface)
{
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    std::map<int32_t, KindReport> kinds;
    int cones = 0, leftHandedCones = 0;
    std::map<int32_t, std::map<int, int>> profileTypes;  // of every swept record, faces or not
    for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
        ASSERT_EQ(cv5test::openCorpusPart(path), 0) << path;
        const std::string part = fs::relative(path, cv5test::corpusRoot() / "r14").string();
        for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
            if (getCgmRecordType(i) == kCgmTypeFace && getCgmRecord(i)->decoded)
                checkFace(i, part, kinds);
            // Cones and swept surfaces are also tallied straight from the records, so those that
            // bear no face are counted here as well.
            if (getCgmRecordType(i) == 202 && getCgmRecord(i)->decoded) {
                ++cones;
                leftHandedCones += CC5GeomConicalSurface(i, nullptr).isRightHanded() != 1 ? 1 : 0;
            }
            if ((getCgmRecordType(i) == 210 || getCgmRecordType(i) == 211) && getCgmRecord(i)->decoded) {
                CC5GeomFactory factory;
                const std::unique_ptr<CC5GeomSurface> swept = factory.createSurface(getCgmRecordType(i), i, nullptr);
                const std::unique_ptr<CC5GeomCurve> profile = swept ? profileOf(*swept) : nullptr;
                // Type 0 gathers the swept records for which no surface or no profile could be
                // created.
                ++profileTypes[getCgmRecordType(i)][profile ? profile->getType() : 0];
            }
        }
        // Record indexes start again at 0 in the next part, so the ids the shared importer has
        // processed are cleared before another part uses the same numbers.
        oxTranslatorCATIA5::catia5Import::getImporter()->clearProcessedID();
        cv5test::closeCorpusPart();
    }
    cv5test::forgetCorpusParts();

    std::printf("cone records: %d, left-handed: %d\n", cones, leftHandedCones);
    for (const auto& [type, profiles] : profileTypes)
        for (const auto& [profileType, count] : profiles)
            std::printf("%d records with a profile of type %d: %d\n", type, profileType, count);
    std::printf("type    faces  records  converted  unbounded  no box  left-handed (records)  disagreeing  "
                "largest deviation  worst excess  worst normal cosine\n");
    for (const auto& [type, k] : kinds) {
        std::printf("%4d %8d %8zu %10d %10d %7d %5d (%zu) %6d %18.3g %13.3g %20.12f\n", type, k.faces,
                    k.records.size(), k.converted, k.unbounded, k.withoutBox, k.leftHanded, k.leftHandedRecords.size(),
                    k.disagreeing, k.worstDistance, k.worstExcess, k.worstCosine);
        for (const auto& [profileType, records] : k.profileRecords)
            std::printf("     profile type %d: %zu records\n", profileType, records.size());
        if (k.worstFittedDistance > 0)
            std::printf("     largest deviation over fitted profiles: %.3g\n", k.worstFittedDistance);
        if (!k.rationalRecords.empty())
            std::printf("     rational: %zu records\n", k.rationalRecords.size());
        // Faces without finite extent are printed in the table but not held against the builder,
        // whereas a missing box is a failure.
        EXPECT_EQ(k.withoutBox, 0) << type;
        EXPECT_EQ(k.converted, k.faces) << type;
        EXPECT_EQ(k.disagreeing, 0) << type << ": " << k.firstDisagreement;
    }
    // The rational road of the B-spline builder is taken by real faces.
    EXPECT_FALSE(kinds[231].rationalRecords.empty());
}

}  // namespace
