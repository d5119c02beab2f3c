/*
 * Goes through the CATIA parts of the corpus's r14 folder one document at a time and tallies, per
 * surface type code, how the fits of their faces came out. checkFace adds one face's result to a
 * KindReport and asserts nothing, so a bad face does not stop the sweep. The test prints the whole
 * table row by row and expects no failed fit and none outside the tolerance. Between documents the
 * importer's map is cleared, because record indices start again in the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/model/b_spline_surface.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_topology_records.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/corpus_parts.h"
#include "tests/translator/adapters/surface_agreement.h"
#include "translator/adapters/c5k_surface.h"
#include "translator/catia5_import.h"

// Every fillet, chamfer and offset face of the release 14 parts through the
// surface builder as the face adapters call it: the fit lies within the
// fitting tolerance of the reader's surface over the face's box.
namespace {

namespace fs = std::filesystem;
using oxTranslatorCATIA5::C5K_Surface;

constexpr double kFitTolerance = 0.01;
constexpr int kGrid = 10;

#if defined(__SANITIZE_ADDRESS__)
// Fitting every face takes minutes under the sanitizers: there every
// seventh face of each kind is fitted, the counts still cover them all.
constexpr int kFitStride = 7;
#else
constexpr int kFitStride = 1;
#endif

// The fitted and failed counts add up to the faces that were tried, and outside counts a subset of
// fitted.
struct KindReport {
    int faces = 0;
    // Surface records with at least one face, named by part and index since indices repeat between
    // parts; faces sharing a record count once here.
    std::set<std::string> records;
    int allRecords = 0;              // of the kind, with faces or without
    std::map<int, int> supports;     // support code -> records of the kind
    int fitted = 0;
    int failed = 0;
    int outside = 0;  // fitted, but not within the tolerance
    double worst = 0;
    std::string worstWhere;
    std::string firstFailure;
};

void checkFace(int32_t face, const std::string& part, std::map<int, KindReport>& kinds)
{
    const int32_t record = getCgmRecordFirstRef(face);
    const int32_t type = getFirstRefSurfaceType(face);
    if (type != 214 && type != 241 && type != 244)
        return;
    KindReport& kind = kinds[type];
    const std::string where = part + " record " + std::to_string(record);
    ++kind.faces;
    kind.records.insert(where);
    // Counts from the first face of a kind: a stride of 7 fits faces 1, 8, 15 and so on, while a
    // stride of 1 skips none.
    if ((kind.faces - 1) % kFitStride != 0)
        return;
    std::unique_ptr<CC5GeomBoundedSurface> bounded = CC5GeomFactory().createBoundedSurface(type, face, nullptr);
    std::unique_ptr<CC5GeomSurface> surface = bounded ? bounded->getSurface() : nullptr;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    ox::Reference<oxModelDefn::surface> neutral;
    if (surface && bounded->getUVRange(&u0, &u1, &v0, &v1) == 1)
        neutral = C5K_Surface::convertSurfaceGeometry(surface.get(), false, false, kFitTolerance);
    // A null result and a neutral surface of another class, such as the exact offset an offset can
    // fall back on, both count as failed.
    if (!neutral.dynamicCast<oxModelDefn::b_spline_surface>()) {
        ++kind.failed;
        if (kind.firstFailure.empty())
            kind.firstFailure = where + " not fitted";
        return;
    }
    ++kind.fitted;
    // With an allowance of 0 the excess is the deviation itself, which can then be compared with
    // the tolerance and kept as the worst value.
    const cv5test::SurfaceAgreement agreement =
        cv5test::compareSurfaces(*surface, *neutral, cv5test::Mirror::none, u0, u1, v0, v1, kGrid, [](double) { return 0.0; });
    if (!agreement.evaluated || agreement.pointExcess > kFitTolerance) {
        ++kind.outside;
        if (kind.firstFailure.empty())
            kind.firstFailure = where + " off by " + std::to_string(agreement.pointExcess);
    }
    if (agreement.pointExcess > kind.worst) {
        kind.worst = agreement.pointExcess;
        kind.worstWhere = where;
    }
}

TEST(FittedSurfaceCorpus, EveryFilletChamferAndOffsetFaceIsFittedWithinTheTolerance)
{
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    std::map<int, KindReport> kinds;
    for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
        ASSERT_EQ(cv5test::openCorpusPart(path), 0) << path;
        const std::string part = fs::relative(path, cv5test::corpusRoot() / "r14").string();
        for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
            const int32_t type = getCgmRecordType(i);
            if (type == kCgmTypeFace && getCgmRecord(i)->decoded)
                checkFace(i, part, kinds);
            // Independent of faces: surface records that no face uses are counted too, here with
            // the type code of the surface they refer to first.
            if (type == 214 || type == 241 || type == 244) {
                ++kinds[type].allRecords;
                ++kinds[type].supports[getFirstRefSurfaceType(i)];
            }
        }
        oxTranslatorCATIA5::catia5Import::getImporter()->clearProcessedID();
        cv5test::closeCorpusPart();
    }
    cv5test::forgetCorpusParts();

    std::printf("type  faces  records with faces  fitted  failed  outside  largest deviation (where)\n");
    // A kind that occurs in no part has no entry, so it gets neither a row nor an expectation.
    for (const auto& [type, k] : kinds) {
        std::printf("%4d %6d %19zu %7d %7d %8d %18.3g (%s)\n", type, k.faces, k.records.size(), k.fitted, k.failed,
                    k.outside, k.worst, k.worstWhere.c_str());
        std::string supports;
        for (const auto& [code, records] : k.supports)
            supports += " " + std::to_string(code) + ": " + std::to_string(records);
        std::printf("     all %d records, by support code:%s\n", k.allRecords, supports.c_str());
        EXPECT_EQ(k.failed, 0) << type << ": " << k.firstFailure;
        EXPECT_EQ(k.outside, 0) << type << ": " << k.firstFailure;
    }
}

}  // namespace
