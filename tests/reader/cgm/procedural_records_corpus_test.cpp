/*
 * Opens the parts of the r14 corpus one after another and checks that the records of a fixed set
 * of types decoded and give finite values over their parameter ranges. The test walks the record
 * table by index and hands each decoded record, by its type, to the check for curves, law curves
 * or surfaces; the surface check goes on to the fillet check for type 216. The checks read the
 * currently open part through its record index, so they belong between openPart and
 * releaseGeometryTable. A record whose range cannot be read is acceptable when it stands on a type
 * without an evaluator, and is then counted under that type. The counts are printed as a table at
 * the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "reader/cgm/cgm_equational_curve_records.h"
#include "reader/cgm/cgm_fillet_cr_surface_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_evaluation.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_reference_chains.h"
#include "reader/cgm/cgm_spiral_curve_records.h"
#include "reader/cgm/cgm_support_surface.h"
#include "reader/storage/container_pipeline.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_identification.h"
#include "reader/util/byte_order.h"
#include "reader/util/null_id.h"
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;

const std::set<int32_t> kCurveTypes = {105, 110};
const std::set<int32_t> kSurfaceTypes = {214, 215, 216, 241, 242, 243, 244, 246, 251};
// Type 155 goes to checkLawCurve; 300 and 301 have no evaluation step, so for them decoding is the
// whole check and their evaluated count stays 0.
const std::set<int32_t> kOtherTypes = {155, 300, 301};

// Tally for one record type. A record that fails to decode raises records alone. A decoded curve
// or surface then raises either evaluated or one entry of blockedBy, unless an assertion stops its
// check first.
struct TypeCount {
    int records = 0;
    int decoded = 0;
    int evaluated = 0;
    std::map<int32_t, int> blockedBy;  // records not evaluable here, by the type they stand on
};

int openPart(const fs::path& path)
{
    // The state of the previous part is cleared before the new paths are set, because the reader
    // keeps the open document in shared state.
    resetContainerState();
    int release = 0, extensionOk = 0;
    // A file that is not a part gives -2, which the caller's comparison with 0 turns into a
    // failure just like an error from openCatiaFile.
    if (identifyCatiaFile(path.string().c_str(), &release, &extensionOk) != kFileKindPart)
        return -2;
    setDocumentPaths(path.string().c_str(), nullptr);
    return openCatiaFile();
}

bool finite(const double* v, int n)
{
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(v[k]))
            return false;
    return true;
}

// The first record on the way down the basis or support chain whose type the
// record table cannot evaluate; kNullId when the chain ends in no record.
int32_t blockingType(int32_t i, bool curve)
{
    // The step limit ends the walk even if the chain leads back to itself. That case also gives
    // kNullId, which the callers do not accept as an explanation.
    for (int step = 0; step < kMaxCgmEvaluationDepth; ++step) {
        // The first round looks at the record itself, so a type without an evaluator is reported
        // as its own blocker.
        const int32_t type = getCgmRecordType(i);
        const bool known = curve ? findCgmCurveEvaluator(type) != nullptr : findCgmSurfaceEvaluator(type) != nullptr;
        if (!known)
            return type;
        i = curve ? getBasisCurveRecord(i) : getSupportSurfaceRecord(i);
        if (i == kNullId)
            return kNullId;
    }
    return kNullId;
}

void checkCurve(int32_t i, TypeCount& count)
{
    double t0 = 0, t1 = 0;
    if (getCgmCurveRecordStartParam(i, &t0) != 0 || getCgmCurveRecordEndParam(i, &t1) != 0) {
        const int32_t blocking = blockingType(i, true);
        // A spiral without its value records makes no curve.
        const bool invalidSpiral = getCgmRecordType(i) == 105 && isSpiralCurveValid(i) == 0;
        // The blocker has to be a type outside the two curve types tested here. Getting 105 or 110
        // back would mean that the table lacks an evaluator for a type this test covers.
        EXPECT_TRUE(invalidSpiral || (blocking != kNullId && blocking != 105 && blocking != 110))
            << "curve " << i << " of type " << getCgmRecordType(i);
        // An invalid spiral whose chain holds no unknown type is counted under kNullId.
        ++count.blockedBy[blocking];
        return;
    }
    // Start, middle and end of the range: from t0 = 2 to t1 = 6 the parameters are 2, 4 and 6.
    for (double f : {0.0, 0.5, 1.0}) {
        double P[3], D1[3];
        ASSERT_EQ(evalCgmCurveRecord(i, t0 + f * (t1 - t0), P, D1, nullptr), 0) << "curve " << i;
        EXPECT_TRUE(finite(P, 3) && finite(D1, 3)) << "curve " << i;
    }
    // A failing ASSERT leaves this function but not the test's loop, so a curve that could not be
    // evaluated misses this count and the next record is still checked.
    ++count.evaluated;
}

void checkLawCurve(int32_t i, TypeCount& count)
{
    const double t0 = getEquationalCurveEdgeStartParam(i), t1 = getEquationalCurveEdgeEndParam(i);
    double box[4];
    // The box comes back as u minimum, u maximum, v minimum, v maximum; the comparison below
    // depends on that order.
    ASSERT_EQ(evalEquationalCurveEdgeUVBox(i, t0, t1, &box[0], &box[1], &box[2], &box[3]), 0) << "curve " << i;
    for (double f : {0.0, 0.5, 1.0}) {
        double uv[2];
        ASSERT_EQ(evalEquationalCurveEdgeDerivs(i, t0 + f * (t1 - t0), uv, nullptr, nullptr), 0);
        EXPECT_TRUE(finite(uv, 2));
        // There is no tolerance here: the box must contain the sampled points exactly, the two
        // ends included.
        EXPECT_TRUE(uv[0] >= box[0] && uv[0] <= box[1] && uv[1] >= box[2] && uv[1] <= box[3]);
    }
    ++count.evaluated;
}

// The section at each breakpoint runs from A at the v start to B at the v end,
// at the radius from C.
void checkFilletSections(int32_t i)
{
    // The form is dereferenced directly, so call this only for a decoded record of type 216, as
    // checkSurface does.
    const auto* form = getCgmDecodedForm<CC5CgmFilletCRSurfaceForm>(i);
    const CC5CgmSweptSections& s = form->sections;
    double v0 = 0, v1 = 0, R = 0;
    getFilletCRSurfaceVMin(i, &v0);
    getFilletCRSurfaceVMax(i, &v1);
    getFilletCRSurfaceRadius(i, &R);
    const auto pointAt = [i](double u, double v, double P[3]) {
        return evalFilletCRSurfaceDerivs(i, u, v, P, nullptr, nullptr, nullptr, nullptr, nullptr);
    };
    for (size_t j = 0; j < s.breakpoints.size(); ++j) {
        double A[3], B[3], middle[3];
        ASSERT_EQ(pointAt(s.breakpoints[j], v0, A), 0);
        ASSERT_EQ(pointAt(s.breakpoints[j], v1, B), 0);
        ASSERT_EQ(pointAt(s.breakpoints[j], (v0 + v1) / 2, middle), 0);
        double radius = 0;
        // The values are indexed by row and then by breakpoint: rows 0 to 2 hold A, rows 3 to 5
        // hold B and rows 6 to 8 hold C. The tolerance grows with the radius, so R = 9 allows
        // 1e-8.
        for (size_t m = 0; m < 3; ++m) {
            EXPECT_NEAR(A[m], s.values[m][j], 1e-9 * (1 + R)) << "fillet " << i << " breakpoint " << j;
            EXPECT_NEAR(B[m], s.values[3 + m][j], 1e-9 * (1 + R)) << "fillet " << i << " breakpoint " << j;
            radius += (middle[m] - s.values[6 + m][j]) * (middle[m] - s.values[6 + m][j]);
        }
        // The sum holds the squared distance from C to the point halfway in v. This catches a
        // section that joins A and B correctly but does not bulge as an arc, which the two end
        // checks would let through.
        EXPECT_NEAR(std::sqrt(radius), R, 1e-9 * (1 + R)) << "fillet " << i << " breakpoint " << j;
    }
}

void checkSurface(int32_t i, TypeCount& count)
{
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (getCgmSurfaceRecordUMin(i, &u0) != 0 || getCgmSurfaceRecordUMax(i, &u1) != 0 ||
        getCgmSurfaceRecordVMin(i, &v0) != 0 || getCgmSurfaceRecordVMax(i, &v1) != 0) {
        // Type 246 is counted under itself without walking its support chain, and is accepted as
        // not evaluable.
        const int32_t blocking = getCgmRecordType(i) == 246 ? 246 : blockingType(i, false);
        // Any other surface must lead to a blocker outside kSurfaceTypes, otherwise a type under
        // test has lost its evaluator.
        EXPECT_TRUE(blocking == 246 || (blocking != kNullId && kSurfaceTypes.count(blocking) == 0))
            << "surface " << i << " of type " << getCgmRecordType(i);
        ++count.blockedBy[blocking];
        return;
    }
    // Nine points: the four corners, the middles of the four sides and the centre.
    for (double fu : {0.0, 0.5, 1.0}) {
        for (double fv : {0.0, 0.5, 1.0}) {
            double P[3], Du[3], Dv[3];
            ASSERT_EQ(evalCgmSurfaceRecord(i, u0 + fu * (u1 - u0), v0 + fv * (v1 - v0), P, Du, Dv, nullptr, nullptr,
                                           nullptr),
                      0)
                << "surface " << i;
            EXPECT_TRUE(finite(P, 3) && finite(Du, 3) && finite(Dv, 3)) << "surface " << i;
        }
    }
    if (getCgmRecordType(i) == 216)
        checkFilletSections(i);
    ++count.evaluated;
}

TEST(ProceduralRecordsCorpus, EveryRecordDecodesAndEvaluatesOverItsRange)
{
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    std::map<int32_t, TypeCount> counts;
    for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
        SCOPED_TRACE(path.string());
        // This ASSERT stands in the test body, so a part that does not open ends the whole test,
        // unlike those in the check functions.
        ASSERT_EQ(openPart(path), 0);
        for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
            const int32_t type = getCgmRecordType(i);
            const bool curve = kCurveTypes.count(type) != 0, surface = kSurfaceTypes.count(type) != 0;
            if (!curve && !surface && kOtherTypes.count(type) == 0)
                continue;
            TypeCount& count = counts[type];
            ++count.records;
            // A record that did not decode is reported and skipped, so one run lists all such
            // records of the part.
            if (!getCgmRecord(i)->decoded) {
                ADD_FAILURE() << "record " << i << " of type " << type << " did not decode";
                continue;
            }
            ++count.decoded;
            if (curve)
                checkCurve(i, count);
            else if (surface)
                checkSurface(i, count);
            else if (type == 155)
                checkLawCurve(i, count);
        }
        releaseGeometryTable();
    }
    // Leaves the shared reader state and the byte order flag neutral for tests that run later in
    // the same process.
    resetContainerState();
    setByteSwapFlag(0);
    std::printf("type  records  decoded  evaluated  not evaluable here (type stood on: records)\n");
    for (const auto& [type, count] : counts) {
        std::printf("%4d %8d %8d %10d ", type, count.records, count.decoded, count.evaluated);
        for (const auto& [blocking, n] : count.blockedBy)
            std::printf(" %d: %d", blocking, n);
        std::printf("\n");
    }
    for (const auto& [type, count] : counts) {
        for (const auto& [blocking, n] : count.blockedBy) {
            std::printf("note: %d records of type %d stand on records of type %d, which this table does not "
                        "evaluate; their points were not checked\n",
                        n, type, blocking);
        }
    }
}

}  // namespace
