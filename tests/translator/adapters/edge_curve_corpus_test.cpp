/*
 * Opens every CATIA part of the r14 corpus folder in turn, walks its CGM face records and measures
 * how far the parameter curves made for left-handed faces stray from the reader's own edges. The
 * results of all parts gather in one Report, handed down by reference, and the expectations on it
 * come after the walk, so a single run describes the whole corpus. Refusal of fits is a global
 * switch, set before the first part and reset after the last. Record indices start again at 0 in
 * each part, so the importer's processed ids are cleared before the next one is opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/model/bounded_curves.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_topology_records.h"
#include "reader/entities/c5_geom_analytic_surfaces.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_factory.h"
#include "reader/entities/c5_loop_entity.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/corpus_parts.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_curve.h"
#include "translator/adapters/c5k_edge.h"
#include "translator/adapters/c5k_surface.h"

// The edges of the faces on left-handed cones, spheres, tori and revolutions
// of the release 14 parts, built exactly in their support's parameter plane
// (every fit refused): each p-curve, evaluated on its neutral support, runs
// through the reader's points of the edge.
namespace {

namespace fs = std::filesystem;
using oxTranslatorCATIA5::C5K_Curve;
using oxTranslatorCATIA5::C5K_Edge;
using oxTranslatorCATIA5::C5K_Surface;

// An edge enters edges once the reader yields a curve for it, and pcurves once that curve also
// converts. deviating counts both the edges that fail to convert and those that convert but stray,
// so it can exceed edges minus pcurves.
struct Report {
  std::set<std::string> faces;
  int edges = 0;
  int pcurves = 0;
  int deviating = 0;
  double worst = 0;
  std::string firstFailure;
};

// The tube's v is off by up to 0.001 degree of its angle.
double torusAllowance(CC5GeomSurface* surface) {
  // The cast gives null for the other surface kinds, which then get no allowance. 0.001 degree is
  // about 1.75e-5 radian, rounded up to 2e-5, so a tube of radius 10 may be off by 2e-4.
  auto* torus = dynamic_cast<CC5GeomToroidalSurface*>(surface);
  return torus ? 2e-5 * std::fabs(torus->getMinorRadius()) : 0.0;
}

void checkEdge(CC5GeomBoundedCurve& edge, double allowance, const std::string& where, Report& report) {
  std::unique_ptr<CC5GeomCurve> reader = edge.getCurve();
  // An edge without a reader curve is left out of every count, so the later comparison of pcurves
  // with edges is not upset by it.
  if (!reader) return;
  ++report.edges;
  auto pcurve = C5K_Curve::convertCurveGeometry(reader.get(), true).dynamicCast<oxModelDefn::bounded_pcurve>();
  if (!pcurve) {
    ++report.deviating;
    if (report.firstFailure.empty()) report.firstFailure = where + " no parameter curve";
    return;
  }
  ++report.pcurves;
  // The two curves have ranges of their own, so points are paired by equal fractions: i = 5
  // compares both midpoints. The check therefore also requires the same direction and matching
  // progress along the edge, not just the same path.
  const oxTranslatorCATIA5::C5K_TrimRange range = C5K_Curve::edgeTrimRange(reader.get(), edge.getType());
  const double s0 = pcurve->getStartParam(), s1 = pcurve->getEndParam();
  double worst = 0;
  for (int i = 0; i <= 10; ++i) {
    double P[3];
    oxLinear::Point Q;
    if (reader->evalPoint(range.t0 + (range.t1 - range.t0) * i / 10.0, P, nullptr, nullptr) != 1 ||
        !pcurve->evalPoint(s0 + (s1 - s0) * i / 10.0, Q)) {
      // A point that cannot be evaluated on either curve makes the edge infinitely bad, which
      // fails the limit below and shows in the report.
      worst = INFINITY;
      break;
    }
    const oxLinear::Point expected(P);
    const double excess = oxLinear::distance(Q, expected) - allowance;
    // The error is relative to the distance from the origin: at 999 units away, the limit of 1e-9
    // admits 1e-6. The added 1 keeps the division valid at the origin, and an excess below zero
    // leaves worst at 0.
    worst = std::fmax(worst, excess / (1 + oxLinear::distance(expected, oxLinear::Point(0, 0, 0))));
  }
  report.worst = std::fmax(report.worst, worst);
  if (!(worst <= 1e-9)) {
    ++report.deviating;
    if (report.firstFailure.empty()) report.firstFailure = where + " by " + std::to_string(worst);
  }
}

TEST(EdgeCurveCorpus, ParameterCurvesOfLeftHandedFacesLieOnTheReadersEdges) {
  if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
  cv5test::TranslatorSession session;
  C5K_Edge::refuseFitsForTesting(true);
  Report report;
  for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
    ASSERT_EQ(cv5test::openCorpusPart(path), 0) << path;
    const std::string part = fs::relative(path, cv5test::corpusRoot() / "r14").string();
    for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
      if (getCgmRecordType(i) != kCgmTypeFace || !getCgmRecord(i)->decoded) continue;
      const int32_t type = getFirstRefSurfaceType(i);
      if (type != 202 && type != 203 && type != 204 && type != 211) continue;
      std::unique_ptr<CC5GeomBoundedSurface> face = CC5GeomFactory().createBoundedSurface(type, i, nullptr);
      if (!face || !C5K_Surface::isLeftHandedFace(face.get())) continue;
      const std::string where = part + " face " + std::to_string(i);
      report.faces.insert(where);
      std::unique_ptr<CC5GeomSurface> basis = face->getSurface();
      const double allowance = torusAllowance(basis.get());
      // Lives until the end of this face's iteration, so it holds back what the conversions print
      // but not the summary printed after the walk.
      cv5test::OutputCapture fitMessages;
      for (const auto& loop : face->getLoops()) {
        for (int k = 0; k < loop->getEdgeCount(); ++k) {
          std::unique_ptr<CC5GeomBoundedCurve> edge(loop->getEdge(k));
          if (edge) checkEdge(*edge, allowance, where + " edge " + std::to_string(k), report);
        }
      }
    }
    oxTranslatorCATIA5::catia5Import::getImporter()->clearProcessedID();
    cv5test::closeCorpusPart();
  }
  cv5test::forgetCorpusParts();
  C5K_Edge::refuseFitsForTesting(false);

  std::printf("left-handed faces: %zu, edges: %d, parameter curves: %d, deviating: %d, worst relative %.3g\n",
              report.faces.size(), report.edges, report.pcurves, report.deviating, report.worst);
  for (const std::string& face : report.faces) std::printf("  %s\n", face.c_str());
  // Without a single left-handed face the two checks below would pass with nothing compared.
  EXPECT_GT(report.faces.size(), 0u);
  EXPECT_EQ(report.pcurves, report.edges);
  EXPECT_EQ(report.deviating, 0) << "first at " << report.firstFailure;
}

}  // namespace
