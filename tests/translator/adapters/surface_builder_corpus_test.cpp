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
#include "reader/entities/c5_geom_factory.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/corpus_parts.h"
#include "tests/translator/adapters/surface_agreement.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"

// Every plane, cylinder, cone, sphere and torus that bears a face in the
// release 14 parts, through the surface builder as the face adapters call it:
// the neutral surface is the reader's over the face's parameter box.
namespace {

namespace fs = std::filesystem;
using oxTranslatorCATIA5::C5K_Surface;

struct KindReport {
    int faces = 0;
    std::set<std::string> records;
    int converted = 0;
    int leftHanded = 0;
    std::set<std::string> leftHandedRecords;
    int unbounded = 0;  // no finite extent: the face adapter skips the face
    int withoutBox = 0;
    int disagreeing = 0;
    double worstExcess = 0;
    double worstCosine = 1;
    std::string firstDisagreement;
};

// The tube's v is off by up to 0.001 degree of its angle.
double torusAllowance(CC5GeomSurface& surface)
{
    return surface.getType() == 204 ? 2e-5 * std::fabs(static_cast<CC5GeomToroidalSurface&>(surface).getMinorRadius())
                                    : 0.0;
}

void checkFace(int32_t face, const std::string& part, std::map<int32_t, KindReport>& kinds)
{
    const int32_t record = getCgmRecordFirstRef(face);
    const int32_t type = getFirstRefSurfaceType(face);
    if (type < 200 || type > 204)
        return;
    KindReport& kind = kinds[type];
    ++kind.faces;
    kind.records.insert(part + " " + std::to_string(record));
    CC5GeomFactory factory;
    std::unique_ptr<CC5GeomSurface> surface = factory.createSurface(type, record, nullptr);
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
    std::unique_ptr<CC5GeomBoundedSurface> bounded = factory.createBoundedSurface(type, face, nullptr);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (!bounded || bounded->getUVRange(&u0, &u1, &v0, &v1) != 1) {
        ++kind.withoutBox;
        return;
    }
    if (bounded->hasFiniteExtent() != 1) {
        ++kind.unbounded;
        return;
    }
    // The face's turn on a mirrored frame is the point at (-u, v) and the
    // normal opposite.
    const bool mirrored = C5K_Surface::isLeftHandedFace(bounded.get());
    kind.leftHanded += mirrored ? 1 : 0;
    if (mirrored)
        kind.leftHandedRecords.insert(part + " " + std::to_string(record));
    const double extra = torusAllowance(*surface);
    const cv5test::SurfaceAgreement agreement = cv5test::compareSurfaces(
        *surface, *neutral, mirrored, u0, u1, v0, v1, 5, [extra](double size) { return 1e-9 * (1 + size) + extra; });
    kind.worstExcess = std::max(kind.worstExcess, agreement.pointExcess);
    kind.worstCosine = std::min(kind.worstCosine, agreement.normalCosine);
    if (!agreement.evaluated || agreement.pointExcess > 0 || agreement.normalCosine < 1 - 1e-9) {
        ++kind.disagreeing;
        if (kind.firstDisagreement.empty())
            kind.firstDisagreement = where + " by " + std::to_string(agreement.pointExcess) + ", normal cosine " +
                                     std::to_string(agreement.normalCosine);
    }
}

TEST(SurfaceBuilderCorpus, EveryAnalyticSurfaceOfAFaceIsTheReadersSurface)
{
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    std::map<int32_t, KindReport> kinds;
    int cones = 0, leftHandedCones = 0;
    for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
        ASSERT_EQ(cv5test::openCorpusPart(path), 0) << path;
        const std::string part = fs::relative(path, cv5test::corpusRoot() / "r14").string();
        for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
            if (getCgmRecordType(i) == kCgmTypeFace && getCgmRecord(i)->decoded)
                checkFace(i, part, kinds);
            if (getCgmRecordType(i) == 202 && getCgmRecord(i)->decoded) {
                ++cones;
                leftHandedCones += CC5GeomConicalSurface(i, nullptr).isRightHanded() != 1 ? 1 : 0;
            }
        }
        oxTranslatorCATIA5::catia5Import::getImporter()->clearProcessedID();
        cv5test::closeCorpusPart();
    }
    cv5test::forgetCorpusParts();

    std::printf("cone records: %d, left-handed: %d\n", cones, leftHandedCones);
    std::printf("type    faces  records  converted  unbounded  no box  left-handed (records)  disagreeing  worst excess  "
                "worst normal cosine\n");
    for (const auto& [type, k] : kinds) {
        std::printf("%4d %8d %8zu %10d %10d %7d %5d (%zu) %6d %13.3g %20.12f\n", type, k.faces, k.records.size(),
                    k.converted, k.unbounded, k.withoutBox, k.leftHanded, k.leftHandedRecords.size(), k.disagreeing, k.worstExcess, k.worstCosine);
        EXPECT_EQ(k.withoutBox, 0) << type;
        EXPECT_EQ(k.converted, k.faces) << type;
        EXPECT_EQ(k.disagreeing, 0) << type << ": " << k.firstDisagreement;
    }
}

}  // namespace
