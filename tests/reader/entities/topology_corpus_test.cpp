/*
 * Opens the release 14 corpus parts one after another, walks each from its CGM groups down through
 * the entity classes, and adds the findings to a single Report that is printed and then asserted
 * on. Walker sorts the groups by kind: solid and surface groups meet in walkSkin, which leads to
 * walkFace and walkLoop, while curve groups just have their edges counted. Sets of seen record ids
 * let shared faces and loops count once per part, so that the totals can be compared with those of
 * countRecords. Both walks read the record table of the open part, so they have to run between
 * opening and closing it. The CountingCreator must be installed beforehand, since the caching
 * check reads its counts.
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

#include "reader/cgm/cgm_offset_surface_records.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/cgm/cgm_topology_records.h"
#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_composite_curve_entity.h"
#include "reader/entities/c5_entity_groups.h"
#include "reader/entities/c5_export_entity.h"
#include "reader/entities/c5_geom_bounded_curve.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_geom_point_on_curve.h"
#include "reader/entities/c5_loop_entity.h"
#include "reader/entities/c5_skin_entity.h"
#include "reader/entities/c5_solid_entity.h"
#include "reader/numerics/vector_helpers.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"
#include "tests/support/corpus_parts.h"

// The B-rep of every release 14 part walked through the reader entities: solid
// groups to faces, loops and edge uses, surface groups to skins, curve groups
// to their edges; the counts against the record walk and the edges' ends,
// orders and boxes against the geometry.
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// The geometric checks of every loop take minutes under the sanitizers: there
// they run on every twentieth face record.
constexpr int kCheckStride = 20;
#else
// With a stride of 1 each distinct face is checked; with 20 it is the faces numbered 0, 20, 40 and
// so on. The stride thins out the geometric checks but not the record counts.
constexpr int kCheckStride = 1;
#endif

// Largest distance allowed between the curve point at a located end parameter and the end point
// the edge itself reports.
constexpr double kEndTolerance = 0.0101;
// Largest gap allowed between the end of one use and the start of the next around a loop.
constexpr double kClosureTolerance = 0.02;
// Relative tolerance: it is multiplied by 1 plus the largest absolute box bound, so a box reaching
// to 999 allows 1e-4.
constexpr double kBoxTolerance = 1e-7;
// Number of intervals per edge; both ends are sampled too, which gives 65 points.
constexpr int kBoxSamples = 64;

// Keeps the largest value offered and the part it came from. The comparison is strict, so the
// first of equal values wins and the place stays empty while nothing exceeds 0.
struct Worst {
    double value = 0;
    std::string where;
    void take(double v, const std::string& at)
    {
        if (v > value) {
            value = v;
            where = at;
        }
    }
};

// Counts the hooks asked for, by entity type; it makes none.
class CountingCreator : public CC5ExportEntityCreator {
public:
    // Answering null leaves the reader to make its own entity, so the walk still gets children
    // while each request is tallied by type code.
    CC5ExportEntity* create(int typeCode) override
    {
        ++asked[typeCode];
        return nullptr;
    }
    std::map<int, int> asked;
};

// Totals over all parts, never reset between them. The first line counts per visit, so a skin
// reached through two owners adds its faces twice; the maps and counts named after records take
// each face or loop once per part.
struct Report {
    int skins = 0, faces = 0, loops = 0, uses = 0;
    std::map<int, int> faceRecords;  // by entity type
    int loopRecords = 0, innerLoops = 0, reversedLoops = 0;
    std::map<int, int> useRecords;   // by entity type
    std::map<int, int> freeEdges;    // of curve groups and composites, by entity type
    int nullChildren = 0;
    // Each checked use adds two entries, one for its start and one for its end.
    std::map<int, int> steps;        // how each end was settled
    int mappedOutside = 0;           // of the ends settled by the mapped parameter
    int ends = 0, endsFound = 0, endsOff = 0;
    // storedEnd takes the uses with both ends settled by the stored entry; anyEnd takes the
    // remaining ones, not all of them.
    Worst storedEnd, anyEnd;
    int usesWithStoredEnds = 0, orderAgrees = 0, orderChecked = 0;
    int storedLoopsOverFine = 0, loopsChecked = 0, loopsWithStoredEnds = 0, loopsClosed = 0, loopsOverFine = 0;
    Worst closure;
    int rangeFailures = 0, boxEscapes = 0, secondCallLoops = 0;
    Worst boxEscape;
    int finite = 0, infinite = 0, infiniteKind131 = 0, kind131 = 0;
    int offsetFaces = 0, offsetChecked = 0;
    Worst offsetPoint;
    std::vector<double> offsetTotals;
    int skinFacePairs = 0, skinFacesReversed = 0, skinSenseMismatches = 0;
    int distinctSkinFaces = 0, distinctSkinFacesReversed = 0;
    // The record walk: every face and loop record and the uses of the loops.
    int tableFaces = 0, tableLoops = 0, tableUses = 0;
};

// Counts straight from the record table, without entities, as the independent figure the walk is
// measured against. It adds to the report, so it must run exactly once per open part.
void countRecords(Report& r)
{
    for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
        const int32_t type = getCgmRecordType(i);
        r.tableFaces += type == kCgmTypeFace;
        if (type == kCgmTypeLoop) {
            ++r.tableLoops;
            r.tableUses += getLoopEdgeCount(i);
        }
    }
}

double distance3(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Holds references to the report and the creator, so both have to outlive it. One walker serves
// all parts.
class Walker {
public:
    Walker(Report& report, CountingCreator& creator) : r_(report), creator_(creator) {}

    void walkPart(const std::string& part)
    {
        part_ = part;
        // Record ids are only meaningful within one part. Without clearing, a face with id 12 in
        // the second part would be taken for the face 12 of the first and left out of the counts.
        seenFaces_.clear();
        seenLoops_.clear();
        seenSkinFaces_.clear();
        for (int32_t k = 0; k < getCgmGroupCount(); ++k) {
            const int32_t record = getCgmGroupRecord(k);
            if (record == kNullId)
                continue;
            switch (classifyCgmGroup(record)) {
            case kEntityCurveGroup: {
                CC5CurveGroup group(record, nullptr);
                walkCurveGroup(group);
                break;
            }
            case kEntitySurfaceGroup: {
                CC5SurfaceGroup group(record, nullptr);
                walkGroupSkins(group);
                break;
            }
            case kEntitySolidGroup: {
                CC5SolidGroup group(record, nullptr);
                walkSolidGroup(group);
                break;
            }
            default:
                break;
            }
        }
    }

private:
    void walkCurveGroup(CC5CurveGroup& group)
    {
        for (int i = 0; i < group.getChildCount(); ++i) {
            std::unique_ptr<CC5Entity> child(group.createChild(i));
            if (!child) {
                ++r_.nullChildren;
                continue;
            }
            // A composite is not counted itself; its segments are, each under its own type.
            if (child->getType() == kEntityCompositeCurve) {
                auto* composite = static_cast<CC5CompositeCurveEntity*>(child.get());
                for (int s = 0; s < composite->getSegmentCount(); ++s) {
                    std::unique_ptr<CC5Entity> segment(composite->getSegment(s));
                    segment ? ++r_.freeEdges[segment->getType()] : ++r_.nullChildren;
                }
            } else {
                ++r_.freeEdges[child->getType()];
            }
        }
    }

    void walkGroupSkins(CC5SurfaceGroup& group)
    {
        for (int i = 0; i < group.getChildCount(); ++i) {
            std::unique_ptr<CC5Entity> child(group.createChild(i));
            if (!child) {
                ++r_.nullChildren;
                continue;
            }
            if (child->getType() == kEntitySkin)
                walkSkin(*static_cast<CC5SkinEntity*>(child.get()));
        }
    }

    void walkSolidGroup(CC5SolidGroup& group)
    {
        for (int i = 0; i < group.getChildCount(); ++i) {
            std::unique_ptr<CC5Entity> child(group.createChild(i));
            if (!child || child->getType() != kEntitySolid)
                continue;
            auto* solid = static_cast<CC5SolidEntity*>(child.get());
            for (int b = 0; b < solid->getBodyCount(); ++b) {
                std::unique_ptr<CC5BodyEntity> body(solid->getBody(b));
                if (!body)
                    continue;
                for (int s = 0; s < body->getSkinCount(); ++s) {
                    std::unique_ptr<CC5SkinEntity> skin(body->getSkin(s));
                    if (skin)
                        walkSkin(*skin);
                }
            }
        }
    }

    // Compares two routes to the same fact: the senses the skin lists for its faces, and what each
    // face says about itself.
    void walkSkin(CC5SkinEntity& skin)
    {
        ++r_.skins;
        const int count = skin.getFaceCount();
        // The filler -7 makes an entry that getFaceSenses leaves unset visible: it is not counted
        // as reversed and disagrees with a face that answers 0 or 1.
        std::vector<int> senses(static_cast<size_t>(count), -7);
        skin.getFaceSenses(senses.data());
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CC5GeomBoundedSurface> face(skin.getFace(i));
            if (!face) {
                ++r_.nullChildren;
                continue;
            }
            ++r_.faces;
            ++r_.skinFacePairs;
            r_.skinFacesReversed += senses[static_cast<size_t>(i)] == 1;
            // A skin under two owners is walked twice; its pairs count once here.
            if (seenSkinFaces_.insert({skin.getId(), face->getId()}).second) {
                ++r_.distinctSkinFaces;
                r_.distinctSkinFacesReversed += senses[static_cast<size_t>(i)] == 1;
            }
            if (face->isReversedInSkin() != senses[static_cast<size_t>(i)])
                ++r_.skinSenseMismatches;
            walkFace(*face);
        }
    }

    // Works in two stages: the loops and uses are counted on each visit, then everything below the
    // check of seenFaces_ happens once per face record.
    void walkFace(CC5GeomBoundedSurface& face)
    {
        for (int l = 0; l < face.getLoopCount(); ++l) {
            std::unique_ptr<CC5LoopEntity> loop(face.getLoop(l));
            if (!loop) {
                ++r_.nullChildren;
                continue;
            }
            ++r_.loops;
            r_.uses += loop->getEdgeCount();
        }
        if (!seenFaces_.insert(face.getId()).second)
            return;
        ++r_.faceRecords[face.getType()];
        // The index advances for each distinct face, checked or not, because the increment is part
        // of the test itself.
        const bool check = faceIndex_++ % kCheckStride == 0;
        const bool kind131 = getCgmRecord(face.getId())->kind == 131;
        // The entity type of a bounded face is a base plus its CGM record type, so this comparison
        // is what justifies the downcast.
        if (face.getType() == kEntityBoundedCurveBase + kCgmTypeOffsetSurface)
            checkOffsetFace(static_cast<CC5GeomOffsetFace&>(face));
        for (int l = 0; l < face.getLoopCount(); ++l) {
            std::unique_ptr<CC5LoopEntity> loop(face.getLoop(l));
            // A loop is walked on its first appearance only, and inherits the decision whether to
            // check geometry from the face it was reached through.
            if (loop && seenLoops_.insert(loop->getId()).second)
                walkLoop(*loop, check);
        }
        if (!check)
            return;
        double box[4];
        // The bounds come as u minimum, u maximum, v minimum, v maximum; checkLoopZeroInBox relies
        // on that order.
        if (face.getUVRange(&box[0], &box[1], &box[2], &box[3]) != 1) {
            ++r_.rangeFailures;
            return;
        }
        // Taken after the first call, which may have to make loops to find the box. Any loop
        // requested during the second call shows up as a difference, so 0 means that the range was
        // remembered.
        const int loopsBefore = creator_.asked[kEntityLoop];
        double again[4];
        face.getUVRange(&again[0], &again[1], &again[2], &again[3]);
        r_.secondCallLoops += creator_.asked[kEntityLoop] - loopsBefore;
        r_.kind131 += kind131;
        const int finite = face.hasFiniteExtent();
        finite ? ++r_.finite : ++r_.infinite;
        r_.infiniteKind131 += !finite && kind131;
        checkLoopZeroInBox(face, box);
    }

    // Counts the loop and its uses; when checking, it also locates both ends of each use, compares
    // them with the edge's own end points, and finally measures the gaps around the loop.
    void walkLoop(CC5LoopEntity& loop, bool check)
    {
        ++r_.loopRecords;
        r_.innerLoops += loop.isInnerLoop();
        r_.reversedLoops += loop.isReversed();
        const int count = loop.getEdgeCount();
        struct Use {
            double start[3], end[3];
            bool found = false;
            bool stored = false;
            int orientation = 0;
        };
        std::vector<Use> uses(static_cast<size_t>(count));
        bool allStored = true, allFound = true;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<CC5GeomBoundedCurve> edge(loop.getEdge(i));
            if (!edge) {
                ++r_.nullChildren;
                // A missing edge leaves its slot without points, so the loop must not reach the
                // closure test.
                allStored = allFound = false;
                continue;
            }
            ++r_.useRecords[edge->getType()];
            if (!check)
                continue;
            Use& use = uses[static_cast<size_t>(i)];
            use.orientation = edge->getOrientationInLoop();
            CC5EdgeParamStep s0 = kEdgeParamNotFound, s1 = kEdgeParamNotFound;
            // The flag selects the end: false for the start, true for the end. The step reports
            // which method settled the parameter.
            double t0 = edge->locateEndParam(false, &s0);
            double t1 = edge->locateEndParam(true, &s1);
            ++r_.steps[s0];
            ++r_.steps[s1];
            r_.ends += 2;
            use.stored = s0 == kEdgeParamStoredEntry && s1 == kEdgeParamStoredEntry;
            allStored = allStored && use.stored;
            std::unique_ptr<CC5GeomCurve> curve = edge->getCurve();
            double S[3], E[3];
            // The conditions run from left to right and stop at the first failure, so the curve is
            // not used when null or when an end was not located. The points, S and E included, are
            // all filled only when found is true.
            use.found = curve && s0 != kEdgeParamNotFound && s1 != kEdgeParamNotFound &&
                        curve->evalPoint(t0, use.start, nullptr, nullptr) == 1 &&
                        curve->evalPoint(t1, use.end, nullptr, nullptr) == 1 && edge->getStartPoint(S) == 1 &&
                        edge->getEndPoint(E) == 1;
            allFound = allFound && use.found;
            // References 3 and 4 of the edge record lead to its start and end points on curve. For
            // ends settled by the mapped parameter, the mapping is repeated to see whether it
            // falls outside the curve's range by more than 1e-6; that count is printed, not
            // asserted.
            for (const auto& [end, settled] : {std::make_pair(3, s0), std::make_pair(4, s1)}) {
                if (settled != kEdgeParamMapped || !curve)
                    continue;
                CC5GeomPointOnCurve point(getCgmRecordRef(edge->getId(), end), edge.get());
                const double mapped = curve->unmapParameter(point.getMappedParameter(), 0);
                r_.mappedOutside += mapped < curve->getStartParam() - 1e-6 || mapped > curve->getEndParam() + 1e-6;
            }
            if (!use.found)
                continue;
            r_.endsFound += 2;
            const double off = std::max(distance3(use.start, S), distance3(use.end, E));
            r_.endsOff += (distance3(use.start, S) > kEndTolerance) + (distance3(use.end, E) > kEndTolerance);
            (use.stored ? r_.storedEnd : r_.anyEnd).take(off, part_);
            if (use.stored) {
                ++r_.usesWithStoredEnds;
                // Comes after the points were evaluated because it may change both parameters.
                // Afterwards a reversed use has to run downwards: with t0 = 5 and t1 = 2,
                // isReversed(0) must answer 1.
                edge->adjustParamRange(&t0, &t1);
                ++r_.orderChecked;
                r_.orderAgrees += (edge->isReversed(0) == 1) == (t0 > t1);
            }
        }
        if (!check || count == 0 || !allFound)
            return;
        // The uses in export order, each from its start to its end in the loop.
        const bool backwards = loop.isReversed() == 1;
        // The index wraps, so the last use is compared with the first, and a loop of one edge
        // compares that edge's end with its own start. With three uses run backwards, k = 0
        // compares use 2 with use 1, and k = 2 compares use 0 with use 2.
        double gap = 0;
        for (int k = 0; k < count; ++k) {
            const Use& a = uses[static_cast<size_t>(backwards ? count - 1 - k : k)];
            const int next = (k + 1) % count;
            const Use& b = uses[static_cast<size_t>(backwards ? count - 1 - next : next)];
            // An orientation of -1 swaps the ends of a use. Nothing more is flipped for a reversed
            // loop, so the test relies on getOrientationInLoop to account for that already.
            const double* aEnd = a.orientation == -1 ? a.start : a.end;
            const double* bStart = b.orientation == -1 ? b.end : b.start;
            gap = std::max(gap, distance3(aEnd, bStart));
        }
        ++r_.loopsChecked;
        if (allStored)
            ++r_.loopsWithStoredEnds;
        r_.closure.take(gap, part_);
        r_.loopsClosed += gap <= kClosureTolerance;
        // A finer limit than the closure tolerance, kept for the printed statistics; no assertion
        // depends on it.
        r_.loopsOverFine += gap > 0.011;
        r_.storedLoopsOverFine += allStored && gap > 0.011;
    }

    // Samples the edges of the face's first loop in surface parameters and counts the points that
    // leave the box returned by getUVRange.
    void checkLoopZeroInBox(CC5GeomBoundedSurface& face, const double box[4])
    {
        std::unique_ptr<CC5LoopEntity> loop(face.getLoop(0));
        for (int i = 0; loop && i < loop->getEdgeCount(); ++i) {
            std::unique_ptr<CC5GeomBoundedCurve> edge(loop->getEdge(i));
            if (!edge)
                continue;
            double t0 = edge->getStartParam(), t1 = edge->getEndParam();
            // The adjusted range may run downwards, which the sampling handles: from 5 to 2,
            // sample 32 of 64 lies at 3.5.
            edge->adjustParamRange(&t0, &t1);
            std::unique_ptr<CC5GeomCurve> curve = edge->getCurve();
            // Curves of another class, and a null curve, come out of the cast as null and are
            // skipped, since only CC5GeomEdgeCurve is asked for surface parameters here.
            auto* inPlane = dynamic_cast<CC5GeomEdgeCurve*>(curve.get());
            if (!inPlane)
                continue;
            std::unique_ptr<CC5GeomSurface> support = inPlane->createSupportSurface();
            if (!support)
                continue;
            const double scale = 1 + std::max({std::fabs(box[0]), std::fabs(box[1]), std::fabs(box[2]),
                                               std::fabs(box[3])});
            for (int k = 0; k <= kBoxSamples; ++k) {
                double uv[2];
                if (inPlane->evalUVOn(*support, t0 + (t1 - t0) * k / kBoxSamples, uv, nullptr, nullptr) != 1)
                    continue;
                // The largest overshoot over the four sides, or 0 inside the box. For a u range
                // from 0 to 1, u = 1.2 gives 0.2 when v is within its range.
                const double out = std::max({box[0] - uv[0], uv[0] - box[1], box[2] - uv[1], uv[1] - box[3], 0.0});
                if (out > kBoxTolerance * scale) {
                    ++r_.boxEscapes;
                    r_.boxEscape.take(out, part_);
                }
            }
        }
    }

    // Recomputes one point of the offset surface from its base surface and records how far the two
    // lie apart.
    void checkOffsetFace(CC5GeomOffsetFace& face)
    {
        ++r_.offsetFaces;
        double total = 0;
        std::unique_ptr<CC5GeomSurface> base = face.getBaseSurface(&total);
        std::unique_ptr<CC5GeomSurface> surface = face.getSurface();
        // Leaving here keeps offsetChecked below offsetFaces, which the final comparison of the
        // two reports.
        if (!base || !surface)
            return;
        r_.offsetTotals.push_back(total);
        ++r_.offsetChecked;
        const double u = 0.3, v = 0.7;
        double B[3], Du[3], Dv[3], P[3];
        if (base->evalPoint(u, v, B, Du, Dv, nullptr, nullptr, nullptr) != 1 ||
            surface->evalPoint(u, v, P, nullptr, nullptr, nullptr, nullptr, nullptr) != 1)
            return;
        // The normal is the cross product of the u and v derivatives, scaled to unit length below.
        // With Du = (1, 0, 0), Dv = (0, 1, 0) and a total of 2, the expected point is B + (0, 0,
        // 2); a negative total goes the other way.
        double N[3] = {Du[1] * Dv[2] - Du[2] * Dv[1], Du[2] * Dv[0] - Du[0] * Dv[2], Du[0] * Dv[1] - Du[1] * Dv[0]};
        const double n = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
        const double Q[3] = {B[0] + total * N[0] / n, B[1] + total * N[1] / n, B[2] + total * N[2] / n};
        r_.offsetPoint.take(distance3(P, Q), part_);
    }

    Report& r_;
    CountingCreator& creator_;
    std::string part_;
    std::set<int32_t> seenFaces_, seenLoops_;
    // Keyed by skin and face together, so a face that appears in two different skins counts once
    // for each.
    std::set<std::pair<int32_t, int32_t>> seenSkinFaces_;
    // Not reset by walkPart, so the stride runs on across parts instead of starting over at each
    // part's first face.
    int faceIndex_ = 0;
};

void printReport(const Report& r)
{
    std::printf("made: %d skins, %d faces, %d loops, %d edge uses; %d children missing\n", r.skins, r.faces, r.loops,
                r.uses, r.nullChildren);
    int faceTotal = 0, useTotal = 0, freeTotal = 0;
    for (const auto& [type, n] : r.faceRecords)
        faceTotal += n;
    for (const auto& [type, n] : r.useRecords)
        useTotal += n;
    for (const auto& [type, n] : r.freeEdges)
        freeTotal += n;
    std::printf("by record: %d faces (", faceTotal);
    for (const auto& [type, n] : r.faceRecords)
        std::printf(" %d: %d", type, n);
    std::printf(" ), %d loops (%d inner, %d reversed), %d uses (", r.loopRecords, r.innerLoops, r.reversedLoops,
                useTotal);
    for (const auto& [type, n] : r.useRecords)
        std::printf(" %d: %d", type, n);
    std::printf(" ); %d edges of curve groups and composites (", freeTotal);
    for (const auto& [type, n] : r.freeEdges)
        std::printf(" %d: %d", type, n);
    std::printf(" )\n");
    // Indexed by the value of CC5EdgeParamStep, so the names must stay in the order of that
    // enumeration, and a new step needs its name here before it can be printed.
    static const char* const names[] = {"not found", "point on own curve", "stored entry", "guess (3b)",
                                        "mapped (3d)", "point parameter (3e)", "projection (3f)", "near (3g)",
                                        "next period (3h)", "negated mapped (3i)"};
    std::printf("ends: %d, found with points %d, off by more than %.4g: %d; settled by:", r.ends, r.endsFound,
                kEndTolerance, r.endsOff);
    for (const auto& [step, n] : r.steps)
        std::printf(" %s %d,", names[step], n);
    std::printf(" %d mapped parameters outside the curve's range", r.mappedOutside);
    std::printf("\nworst end from the stored entry %.4g (%s), otherwise %.4g (%s)\n", r.storedEnd.value,
                r.storedEnd.where.c_str(), r.anyEnd.value, r.anyEnd.where.c_str());
    std::printf("uses with stored ends %d: order agrees after the adjustment %d of %d\n", r.usesWithStoredEnds,
                r.orderAgrees, r.orderChecked);
    std::printf("loops closed within %.3g: %d of %d (%d with all ends stored, %d of them over 0.011; %d over 0.011), worst %.4g (%s)\n",
                kClosureTolerance, r.loopsClosed, r.loopsChecked, r.loopsWithStoredEnds, r.storedLoopsOverFine, r.loopsOverFine, r.closure.value,
                r.closure.where.c_str());
    std::printf("faces: range failures %d, loop-0 samples outside the box %d (worst %.3g, %s), loops made by a "
                "second call %d; finite %d, infinite %d (%d of kind 131; %d kind-131 records)\n",
                r.rangeFailures, r.boxEscapes, r.boxEscape.value, r.boxEscape.where.c_str(), r.secondCallLoops,
                r.finite, r.infinite, r.infiniteKind131, r.kind131);
    std::printf("offset faces %d, base found %d, totals:", r.offsetFaces, r.offsetChecked);
    for (double d : r.offsetTotals)
        std::printf(" %g", d);
    std::printf("; worst base point + d n %.3g (%s)\n", r.offsetPoint.value, r.offsetPoint.where.c_str());
    std::printf("skin-face pairs %d, %d reversed (distinct %d, %d reversed), %d disagree with the skin's senses\n",
                r.skinFacePairs, r.skinFacesReversed, r.distinctSkinFaces, r.distinctSkinFacesReversed,
                r.skinSenseMismatches);
    std::printf("record walk: %d faces, %d loops, %d uses\n", r.tableFaces, r.tableLoops, r.tableUses);
}

TEST(TopologyCorpus, EveryRelease14BRepWalksThroughItsEntities)
{
    if (!cv5test::hasCorpusFolder("r14"))
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot();
    CountingCreator creator;
    // The creator is a local object, so the previous one is kept and put back before this test
    // ends.
    CC5ExportEntityCreator* previous = setExportEntityCreator(&creator);
    Report report;
    Walker walker(report, creator);
    for (const fs::path& path : cv5test::corpusDocuments("r14", {".catpart"})) {
        ASSERT_EQ(cv5test::openCorpusPart(path), 0) << path;
        walker.walkPart(fs::relative(path, cv5test::corpusRoot() / "r14").string());
        // Has to run before the part is closed, while its record table can still be read.
        countRecords(report);
        cv5test::closeCorpusPart();
    }
    cv5test::forgetCorpusParts();
    setExportEntityCreator(previous);
    printReport(report);

    EXPECT_EQ(report.nullChildren, 0) << "the factory never answers null";
    int faceRecords = 0, useRecords = 0;
    for (const auto& [type, n] : report.faceRecords)
        faceRecords += n;
    for (const auto& [type, n] : report.useRecords)
        useRecords += n;
    // Equality works in both directions: a face the walk misses makes the left side smaller, and a
    // face counted twice makes it larger.
    EXPECT_EQ(faceRecords, report.tableFaces) << "every face record is reached";
    EXPECT_EQ(report.loopRecords, report.tableLoops);
    EXPECT_EQ(useRecords, report.tableUses);
    EXPECT_GT(report.ends, 0);
    // The map gains a key only when a step occurs, so the absence of this key proves that no
    // checked end went unlocated.
    EXPECT_EQ(report.steps.count(kEdgeParamNotFound), 0u) << "every end is located";
    EXPECT_EQ(report.endsFound, report.ends);
    EXPECT_EQ(report.endsOff, 0) << "the curve point at each end lies at its point on curve";
    EXPECT_EQ(report.orderAgrees, report.orderChecked) << "adjusted ends run as the use";
    EXPECT_EQ(report.loopsClosed, report.loopsChecked) << "every loop closes";
    // Follows from the count above, but its message names the part with the widest gap.
    EXPECT_LE(report.closure.value, kClosureTolerance) << report.closure.where;
    EXPECT_EQ(report.rangeFailures, 0);
    EXPECT_EQ(report.boxEscapes, 0) << report.boxEscape.where;
    EXPECT_EQ(report.secondCallLoops, 0) << "the face's box is cached";
    // Equal totals alone could hide a swap of one face for another. Together with the next check,
    // which requires each kind 131 face to be infinite, they show that the two sets of checked
    // faces are the same.
    EXPECT_EQ(report.infinite, report.kind131) << "only the unbounded kind has no finite extent";
    EXPECT_EQ(report.infiniteKind131, report.kind131);
    EXPECT_EQ(report.offsetChecked, report.offsetFaces);
    EXPECT_LE(report.offsetPoint.value, 1e-12) << report.offsetPoint.where;
    EXPECT_EQ(report.skinSenseMismatches, 0);
}

}  // namespace
