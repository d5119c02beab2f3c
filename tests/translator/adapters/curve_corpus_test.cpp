/*
 * Opens the release 14 parts one after another, converts their records of types 100, 101 and 130,
 * and compares each neutral curve with the reader's curve at 11 parameters. Results are gathered
 * per type, and the expectations on them run after the last part, so one bad record does not hide
 * the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "reader/cgm/cgm_record_table.h"
#include "reader/entities/c5_geom_factory.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/corpus_parts.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_curve.h"

// Every line, circle and B-spline curve record of the release 14 parts through
// the curve builder, against the reader's own evaluation.
namespace {

namespace fs = std::filesystem;

// Running totals for one record type. A record that fails to convert is not sampled, so deviating
// cannot exceed converted, nor converted exceed records. Both sorts of failure share firstFailure,
// which keeps the earliest.
struct TypeReport {
  int records = 0;
  int converted = 0;
  int deviating = 0;
  double worst = 0;
  std::string firstFailure;
};

TEST(CurveBuilderCorpus, EveryLineCircleAndBSplineRecordFollowsTheReader) {
  if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
  cv5test::TranslatorSession session;
  std::map<int32_t, TypeReport> report = {{100, {}}, {101, {}}, {130, {}}};
  int parts = 0;
  for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
    ASSERT_EQ(cv5test::openCorpusPart(path), 0) << path;
    ++parts;
    const std::string part = fs::relative(path, cv5test::corpusRoot() / "r14").string();
    for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
      const int32_t type = getCgmRecordType(i);
      // The map is filled beforehand with the types under test, so it also serves as the filter.
      auto found = report.find(type);
      if (found == report.end()) continue;
      TypeReport& r = found->second;
      ++r.records;
      const std::string where = part + " record " + std::to_string(i);
      CC5GeomFactory factory;
      auto reader = factory.createCurve(type, i, nullptr);
      auto neutral = reader ? oxTranslatorCATIA5::C5K_Curve::convertCurveGeometry(reader.get(), true) : nullptr;
      if (!neutral) {
        if (r.firstFailure.empty()) r.firstFailure = where;
        continue;
      }
      ++r.converted;
      const double t0 = reader->getStartParam(), t1 = reader->getEndParam();
      double worst = 0;
      for (int k = 0; k <= 10; ++k) {
        const double t = t0 + (t1 - t0) * k / 10.0;
        double P[3];
        oxLinear::Point Q;
        if (reader->evalPoint(t, P, nullptr, nullptr) != 1 || !neutral->evalPoint(t, Q)) {
          // A failed evaluation on either side counts as an infinite deviation and ends the
          // sampling of this record.
          worst = INFINITY;
          break;
        }
        const oxLinear::Point R(P);
        const double scale = 1 + std::sqrt(P[0] * P[0] + P[1] * P[1] + P[2] * P[2]);
        worst = std::fmax(worst, oxLinear::distance(Q, R) / scale);
      }
      // The bound applies to the distance divided by 1 + |P|, so it loosens for points far from
      // the origin.
      if (!(worst <= 1e-9)) {
        ++r.deviating;
        if (r.firstFailure.empty()) r.firstFailure = where;
      }
      if (std::isnan(worst) || worst > r.worst) r.worst = std::isnan(worst) ? INFINITY : worst;
    }
    // The record functions take no document argument, so the part is closed before the next one is
    // opened.
    cv5test::closeCorpusPart();
  }
  cv5test::forgetCorpusParts();

  std::printf("%d parts\ntype  records  converted  deviating  worst relative\n", parts);
  for (const auto& [type, r] : report)
    std::printf("%4d %8d %10d %10d  %.3g\n", type, r.records, r.converted, r.deviating, r.worst);
  for (const auto& [type, r] : report) {
    // Without this, a corpus that holds no record of a type would pass for that type with nothing
    // checked.
    EXPECT_GT(r.records, 0) << type;
    EXPECT_EQ(r.converted, r.records) << type << ", first at " << r.firstFailure;
    EXPECT_EQ(r.deviating, 0) << type << ", first at " << r.firstFailure;
  }
}

}  // namespace
