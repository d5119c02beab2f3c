/*
 * Converts whole corpus parts and compares the result with wire geometry read directly from the
 * same parts. The first test collects the expected ends with shownMembers, closes the part,
 * imports the file with and without curves, and matches curves to records by step id. The second
 * keeps each part open and runs the adapters of its wire lines directly into a session. The reader
 * works on one open part at a time, so a part is closed before the next one is opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/base/ox_os_filename.h"
#include "host/model/bounded_curves.h"
#include "host/model/composite_curves.h"
#include "host/model/kestrel_options.h"
#include "host/model/product.h"
#include "host/model/shells.h"
#include "host/model/topology.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/entities/c5_composite_curve_entity.h"
#include "reader/entities/c5_entity_groups.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/corpus_parts.h"
#include "reader/storage/reader_state.h"
#include "tests/support/output_capture.h"
#include "tests/support/translator_session.h"
#include "translator/adapters/c5k_edge.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/c5_options.h"
#include "translator/cv5_import_entry.h"

// The wire curves of the release 14 parts through a whole conversion: what
// the shown curve groups hold against what reaches the shape representation.
namespace {

namespace fs = std::filesystem;

// A record id with both ends as the reader evaluates them. The id is later matched against the
// step id of a converted curve.
struct WireLine {
  int32_t id;
  double start[3], end[3];
};

struct ShownMembers {
  std::vector<WireLine> lines;  // one entry per record, however often listed
  std::map<int32_t, WireLine> compositeEdges;  // the edges of shown composites, by basis curve record
  // Counts listings rather than records, so a composite listed in two shown groups counts twice.
  int composites = 0;
  // Members that are neither composites nor wire lines; a child that could not be created is not
  // counted.
  int others = 0;
};

// The members of the part's shown curve groups, read before the conversion.
ShownMembers shownMembers(const fs::path& path) {
  ShownMembers shown;
  // A part that does not open gives an empty result, which the caller handles like a part without
  // shown wire geometry.
  if (cv5test::openCorpusPart(path) != 0) return shown;
  // Shared by all groups of the part, so a record listed in two groups still gives one entry.
  std::map<int32_t, bool> seen;
  for (int32_t k = 0; k < getCgmGroupCount(); ++k) {
    const int32_t record = getCgmGroupRecord(k);
    if (record == kNullId || classifyCgmGroup(record) != kEntityCurveGroup) continue;
    CC5CurveGroup group(record, nullptr);
    // Hidden groups are left out, because the expected values cover shown geometry only.
    if (group.getShowState() == 0) continue;
    for (int i = 0; i < group.getChildCount(); ++i) {
      std::unique_ptr<CC5Entity> child(group.createChild(i));
      if (!child) continue;
      if (child->getType() == kEntityCompositeCurve) {
        ++shown.composites;
        auto* composite = static_cast<CC5CompositeCurveEntity*>(child.get());
        for (int j = 0; j < composite->getSegmentCount(); ++j) {
          std::unique_ptr<CC5Entity> segment(composite->getSegment(j));
          auto* edge = dynamic_cast<CC5GeomBoundedCurve*>(segment.get());
          // Segments of other kinds are passed over, so the map holds only edges whose ends can be
          // compared later.
          if (!edge || !oxTranslatorCATIA5::isEdgeCurveEntityType(edge->getType())) continue;
          std::unique_ptr<CC5GeomCurve> basis = edge->getCurve();
          // The key is the basis curve's record, not the edge's, because that is the id the
          // comparison looks up from the converted segment. A missing basis gives id 0 and no
          // entry. When two edges lie on one basis, the later one's ends replace the earlier
          // one's.
          WireLine ends{basis ? basis->getId() : 0, {}, {}};
          if (basis && edge->getStartPoint(ends.start) == 1 && edge->getEndPoint(ends.end) == 1)
            shown.compositeEdges[ends.id] = ends;
        }
        continue;
      }
      auto* bounded = dynamic_cast<CC5GeomBoundedCurve*>(child.get());
      if (!bounded || child->getType() != kEntityBoundedCurveBase + 100) {
        ++shown.others;
        continue;
      }
      if (seen[child->getId()]) continue;
      // Marked before the ends are read, so a record whose ends cannot be evaluated is not tried
      // again when it is listed a second time.
      seen[child->getId()] = true;
      WireLine line{child->getId(), {}, {}};
      if (bounded->getStartPoint(line.start) == 1 && bounded->getEndPoint(line.end) == 1) shown.lines.push_back(line);
    }
  }
  // The caller imports the same file next, so the part is not left open.
  cv5test::closeCorpusPart();
  return shown;
}

ox::Reference<oxModelDefn::shape_representation> shapeOf(const ox::Reference<oxModelDefn::model>& model) {
  if (!model) return nullptr;
  const auto& shapes = model->getDefinition()->getProductShapes();
  // The tests need an unambiguous shape, so a model with no product shape or with several gives
  // null, just like a missing model.
  return shapes.size() == 1 ? shapes[0]->getShape() : nullptr;
}

// The distinct edge curves that bound the faces of the solids and shell models.
size_t faceEdgeCount(const ox::Reference<oxModelDefn::shape_representation>& shape) {
  // Held by address, so an edge shared by two faces counts once: a box has 24 edge uses on its six
  // faces but gives 12.
  std::set<const oxModelDefn::edge*> edges;
  for (const auto& item : shape->getItems()) {
    std::vector<ox::Reference<oxModelDefn::connected_face_set>> sets;
    // Only the outer shell of a solid is collected; a surface model contributes all its shells.
    if (auto solid = item.dynamicCast<oxModelDefn::manifold_solid_brep>()) sets.push_back(solid->getOuter());
    if (auto model = item.dynamicCast<oxModelDefn::shell_based_surface_model>())
      for (size_t i = 0; i < model->getNumShells(); ++i) sets.push_back(model->getShell(i));
    for (const auto& set : sets)
      for (const auto& f : set->getFaces()) {
        ox::Reference<oxModelDefn::face> element = f;
        // An oriented face only refers to another face, so the bounds are taken from the face it
        // wraps.
        if (auto o = f.dynamicCast<oxModelDefn::oriented_face>()) element = o->getFaceElement();
        auto fs = element.dynamicCast<oxModelDefn::face_surface>();
        if (!fs) continue;
        for (const auto& bound : fs->getBounds())
          if (auto loop = bound->getBoundary().dynamicCast<oxModelDefn::edge_loop>())
            for (const auto& e : loop->getEdges()) edges.insert(e->getEdgeElement().get());
      }
  }
  return edges.size();
}

// The distance relative to 1 + |xyz|: some construction lines reach 1e7.
double distance(const oxLinear::Point& p, const double xyz[3]) {
  // At 1e7 from the origin a gap of 0.001 becomes about 1e-10 and passes a limit of 1e-9, while
  // near the origin the divisor is about 1 and the limit is practically absolute.
  return oxLinear::distance(p, oxLinear::Point(xyz)) / (1 + std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]));
}

TEST(CurveAdapterCorpus, ShownWireLinesBecomeOneItemEachAndNoneWithoutCurves) {
  if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
  int parts = 0, lines = 0, composites = 0, others = 0, compositeLines = 0, compositeCurves = 0, fittedWireEdges = 0;
  for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
    SCOPED_TRACE(path.string());
    ++parts;
    const ShownMembers shown = shownMembers(path);
    cv5test::forgetCorpusParts();
    lines += static_cast<int>(shown.lines.size());
    composites += shown.composites;
    others += shown.others;
    // Parts without shown wire geometry convert to their points alone, which
    // the import's own corpus test checks.
    if (shown.lines.empty() && shown.composites == 0 && shown.others == 0) continue;

    std::string messages;
    ox::Reference<oxModelDefn::model> model;
    {
      // The capture ends with this block, so the messages are copied out for the assertion below
      // and for the later search.
      cv5test::OutputCapture capture;
      model = importCatiaV5File(oxOS::Filename(path.string()));
      messages = capture.text();
    }
    auto shape = shapeOf(model);
    ASSERT_TRUE(shape) << messages;
    std::map<int32_t, ox::Reference<oxModelDefn::trimmed_curve>> curves;
    for (const auto& item : shape->getItems()) {
      if (auto curve = item.dynamicCast<oxModelDefn::trimmed_curve>()) {
        // A step id seen twice means one record reached the representation as two items. It is
        // reported here because the map would otherwise hide it.
        EXPECT_EQ(curves.count(curve->getStepID()), 0u) << "record " << curve->getStepID() << " twice";
        curves[curve->getStepID()] = curve;
      }
    }
    // Equal counts, together with a hit for each expected id below, rule out extra trimmed curves.
    EXPECT_EQ(curves.size(), shown.lines.size());
    for (const WireLine& line : shown.lines) {
      auto found = curves.find(line.id);
      ASSERT_NE(found, curves.end()) << "record " << line.id;
      oxLinear::Point start, end;
      // The ends are evaluated at the trim parameters, so this checks the basis curve and the trim
      // together.
      ASSERT_TRUE(found->second->evalPoint(found->second->getStartParam(), start));
      ASSERT_TRUE(found->second->evalPoint(found->second->getEndParam(), end));
      EXPECT_LT(distance(start, line.start), 1e-9) << "record " << line.id;
      EXPECT_LT(distance(end, line.end), 1e-9) << "record " << line.id;
    }
    // Each shown composite becomes one composite curve of its edge-curve segments,
    // without a failure line.
    for (const auto& item : shape->getItems())
      if (item.dynamicCast<oxModelDefn::composite_curve>()) ++compositeCurves;
    // Counts each occurrence of the words by searching on from one character after the last hit.
    // The total over all parts has to be 0.
    for (size_t at = messages.find("Composite Curve"); at != std::string::npos;
         at = messages.find("Composite Curve", at + 1))
      ++compositeLines;
    // Each fitted edge of a composite ends where its edge does, within the fit's tolerance.
    for (const auto& item : shape->getItems()) {
      auto composite = item.dynamicCast<oxModelDefn::composite_curve>();
      if (!composite) continue;
      for (const auto& segment : composite->getSegments()) {
        auto fitted = segment->getParentCurve().dynamicCast<oxModelDefn::trimmed_curve>();
        // A segment that is not a trimmed curve, or whose id is not among the collected edges, has
        // nothing to be compared with and is skipped.
        auto found = fitted ? shown.compositeEdges.find(fitted->getStepID()) : shown.compositeEdges.end();
        if (found == shown.compositeEdges.end()) continue;
        oxLinear::Point start, end;
        ASSERT_TRUE(fitted->evalPoint(fitted->getStartParam(), start));
        ASSERT_TRUE(fitted->evalPoint(fitted->getEndParam(), end));
        const WireLine& edge = found->second;
        // The fitted curve may run along the edge or against it, so both pairings are measured and
        // the better one counts. Taking the larger distance within a pairing means that both ends
        // have to fit: gaps of 0.002 and 0.004 count as 0.004.
        const double along = std::max(oxLinear::distance(start, oxLinear::Point(edge.start)),
                                      oxLinear::distance(end, oxLinear::Point(edge.end)));
        const double against = std::max(oxLinear::distance(start, oxLinear::Point(edge.end)),
                                        oxLinear::distance(end, oxLinear::Point(edge.start)));
        EXPECT_LE(std::min(along, against), 0.01) << "edge curve " << edge.id;
        ++fittedWireEdges;
      }
    }

    // Without curves nothing of them reaches the model, and nothing is said.
    auto options = std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>();
    options->setWantCurves(false);
    std::string quiet;
    {
      cv5test::OutputCapture capture;
      oxModelDefn::kestrel_option_manager::getInstance()->registerOptions(std::move(options));
      auto without = shapeOf(importCatiaV5File(oxOS::Filename(path.string())));
      // Unregistered before the assertion that can leave the test, so a failed import does not
      // leave curves turned off for what runs later.
      oxModelDefn::kestrel_option_manager::getInstance()->unregisterOptions(
          oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
      quiet = capture.text();
      ASSERT_TRUE(without);
      // Looks at the top-level items alone; curves that belong to the edges of faces lie deeper
      // and are expected to stay.
      for (const auto& item : without->getItems()) EXPECT_FALSE(item.dynamicCast<oxModelDefn::curve>());
      EXPECT_EQ(faceEdgeCount(without), faceEdgeCount(shape)) << "the faces keep all their edges";
    }
    EXPECT_EQ(quiet.find("Composite Curve"), std::string::npos) << quiet;
  }
  std::printf("%d parts; shown curve group members: %d wire lines, %d composites, %d others; %d composite curves,"
              " %d composite lines; %d fitted wire edges within 0.01 of their ends\n",
              parts, lines, composites, others, compositeCurves, compositeLines, fittedWireEdges);
  // Without at least one compared edge the tolerance check would pass with nothing tested.
  EXPECT_GT(fittedWireEdges, 0);
  // Compared as totals over all converted parts, not part by part.
  EXPECT_EQ(compositeCurves, composites);
  EXPECT_EQ(compositeLines, 0);
}

// Every wire line of every curve group, hidden ones too, through its own
// adapter: each record one item of the representation, a record listed
// twice still one, whose ends are the bounded curve's.
TEST(CurveAdapterCorpus, EveryWireLineOfEveryCurveGroupIsOneItemBetweenItsEnds) {
  if (!cv5test::hasCorpusFolder("r14")) GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
  // The children created below need their adapters from this creator, so it is installed before
  // the first part is walked.
  oxTranslatorCATIA5::C5K_EntityCreator creator;
  CC5ExportEntityCreator* previous = setExportEntityCreator(&creator);
  int members = 0, records = 0, refused = 0, farEnds = 0;
  for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
    SCOPED_TRACE(path.string());
    ASSERT_EQ(cv5test::openCorpusPart(path), 0);
    // A new session for each part keeps its representation to this part's items, which makes the
    // count comparison below meaningful.
    cv5test::TranslatorSession session;
    // Keyed by record, so repeated listings collapse: a record listed twice adds two to the
    // members but one to the records.
    std::map<int32_t, WireLine> lines;
    for (int32_t k = 0; k < getCgmGroupCount(); ++k) {
      const int32_t record = getCgmGroupRecord(k);
      if (record == kNullId || classifyCgmGroup(record) != kEntityCurveGroup) continue;
      CC5CurveGroup group(record, nullptr);
      for (int i = 0; i < group.getChildCount(); ++i) {
        std::unique_ptr<CC5Entity> child(group.createChild(i));
        if (!child || child->getType() != kEntityBoundedCurveBase + 100) continue;
        ++members;
        auto* bounded = dynamic_cast<CC5GeomBoundedCurve*>(child.get());
        WireLine line{child->getId(), {}, {}};
        ASSERT_EQ(bounded->getStartPoint(line.start), 1);
        ASSERT_EQ(bounded->getEndPoint(line.end), 1);
        lines[line.id] = line;
        // The adapter converts and hands its item over within beginExport. A refusal is counted
        // instead of ending the test, so the printed totals cover the whole corpus.
        if (child->getExportEntity()->beginExport() != 1) ++refused;
      }
    }
    records += static_cast<int>(lines.size());
    const auto& items = session.rep->getItems();
    EXPECT_EQ(items.size(), lines.size());
    for (const auto& item : items) {
      auto curve = item.dynamicCast<oxModelDefn::trimmed_curve>();
      ASSERT_TRUE(curve);
      auto found = lines.find(curve->getStepID());
      ASSERT_NE(found, lines.end()) << curve->getStepID();
      oxLinear::Point start, end;
      ASSERT_TRUE(curve->evalPoint(curve->getStartParam(), start));
      ASSERT_TRUE(curve->evalPoint(curve->getEndParam(), end));
      const double off = std::fmax(distance(start, found->second.start), distance(end, found->second.end));
      // Written as a negated comparison so that NaN, which fmax returns when both distances are
      // NaN, also counts as off.
      if (!(off < 1e-9)) {
        ++farEnds;
        ADD_FAILURE() << "record " << curve->getStepID() << ": ends " << off << " off (relative), trim " << curve->getStartParam()
                      << " .. " << curve->getEndParam();
      }
    }
    cv5test::closeCorpusPart();
  }
  cv5test::forgetCorpusParts();
  setExportEntityCreator(previous);
  std::printf("wire line members %d, records %d, refused %d, ends off %d\n", members, records, refused, farEnds);
  // Guards against a run in which no wire line was found and the checks above had nothing to look
  // at.
  EXPECT_GT(records, 0);
  EXPECT_EQ(refused, 0);
}

}  // namespace
