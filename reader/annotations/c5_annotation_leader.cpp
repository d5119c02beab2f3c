/*
 * Reads a leader's geometry from its own feature and, for the symbol and attachment data, from its
 * single parent. The lists "XList" and "YList" hold the anchor at 0 and the points from 1 on,
 * "GapList" holds pairs, and "LeaderList" holds the ids of branches. The point, gap and branch
 * getters run their count first and let an index equal to the count through the first range test,
 * so that missing data or a missing attribute is reported before the index is refused.
 */
#include "reader/annotations/c5_annotation_leader.h"

#include "reader/annotations/annotation_slots.h"
#include "reader/annotations/c5_annotation_factory.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"

namespace {

constexpr int kMaxAttachmentDeltas = 3;
// Marks that no anchor point was read; getAnchorPoint leaves it in place on each failure.
constexpr int kNoAnchorPoint = -100;

// Double i of the attribute when it has one.
bool doubleAt(const CC5Attribute* attribute, int i, double& out)
{
    if (!attribute || i < 0 || i >= attribute->getDoubleCount())
        return false;
    out = attribute->getDouble(i);
    return true;
}

// The delta of the leader's anchor point in the parent's lists of anchor
// points and deltas; 0 when it is not listed.
double listedDelta(const CC5Feature* leader, const CC5Feature* parent)
{
    const CC5Attribute* anchor = leader->findAttribute("AnchorPoint");
    const CC5Attribute* positions = parent->findAttribute("LeaderDeltaPos");
    const CC5Attribute* deltas = parent->findAttribute("LeaderDelta");
    if (!anchor || anchor->getIntCount() == 0 || !positions || positions->getIntCount() == 0 || !deltas ||
        deltas->getDoubleCount() == 0)
        return 0.0;
    // The two lists run in parallel and the first match decides. With positions 1, 4 and deltas
    // 0.5, 2.0, an anchor point of 4 gives -2.0; a match without a delta at its place gives 0.
    for (int k = 0; k < positions->getIntCount(); ++k) {
        if (positions->getInt(k) != anchor->getInt(0))
            continue;
        double delta = 0.0;
        return doubleAt(deltas, k, delta) ? -delta : 0.0;
    }
    return 0.0;
}

}  // namespace

CC5AnnotationLeader::CC5AnnotationLeader(const CC5Feature* leaderFeature) : leaderFeature_(leaderFeature)
{
    CC5FeatureContainer* drawing = annotationSlots().drawing;
    // With no parent, or more than one, parentFeature_ stays as it was initialised. Only
    // getSymbolType and getAttachment need the parent; the other getters work from the leader's
    // own feature.
    if (leaderFeature && leaderFeature->getParentCount() == 1 && drawing)
        parentFeature_ = drawing->findObjectById(leaderFeature->getParentId(0));
}

int CC5AnnotationLeader::getKind(int& kind) const
{
    kind = kAnnotationLeader;
    return kAnnotationOk;
}

// The getters use this and parent() instead of the members, so a leader kept longer than its
// drawing section reports kAnnotationNoData.
const CC5Feature* CC5AnnotationLeader::leader() const
{
    return held_.drawing() ? leaderFeature_ : nullptr;
}

const CC5Feature* CC5AnnotationLeader::parent() const
{
    return held_.drawing() ? parentFeature_ : nullptr;
}

int CC5AnnotationLeader::getSymbolType(int& type) const
{
    const CC5Feature* owner = parent();
    // The symbol hangs on the first feature linked from the parent's "LeaderList", not on the
    // leader itself.
    const CC5Feature* list = owner ? owner->getLinkedFeature("LeaderList", 0) : nullptr;
    if (!list)
        return kAnnotationNoData;
    const CC5Attribute* symbol = list->findAttribute("SymbolType");
    // type is not written when the attribute is missing or empty, although the call returns
    // kAnnotationOk, so the caller has to preset it.
    if (symbol && symbol->getIntCount() > 0)
        type = symbol->getInt(0);
    return kAnnotationOk;
}

int CC5AnnotationLeader::getAttachment(CC5LeaderAttachment& attachment) const
{
    attachment = CC5LeaderAttachment();
    const CC5Feature* own = leader();
    const CC5Feature* owner = parent();
    if (!own || !owner)
        return kAnnotationNoData;
    doubleAt(own->findAttribute("XList"), 0, attachment.x);
    doubleAt(own->findAttribute("YList"), 0, attachment.y);
    const CC5Attribute* deltas = owner->findAttribute("AnchorLeaderDelta");
    if (deltas) {
        const int n = deltas->getDoubleCount();
        // Zero doubles, or more than three, leave all deltas at their defaults. The first and
        // third change sign and the second does not: 2, 3, 4 become -2, 3, -4.
        if (n >= 1 && n <= kMaxAttachmentDeltas) {
            attachment.delta = -deltas->getDouble(0);
            if (n >= 2)
                attachment.secondDelta = deltas->getDouble(1);
            if (n == kMaxAttachmentDeltas)
                attachment.thirdDelta = -deltas->getDouble(2);
        }
    } else {
        // The parent's lists are used only when "AnchorLeaderDelta" is absent, not when it is
        // there with an unusable count.
        attachment.delta = listedDelta(own, owner);
    }
    doubleAt(owner->findAttribute("WrappingWidth"), 0, attachment.wrappingWidth);
    return kAnnotationOk;
}

int CC5AnnotationLeader::getAnchorPoint(int& point) const
{
    point = kNoAnchorPoint;
    const CC5Feature* own = leader();
    if (!own)
        return kAnnotationNoData;
    const CC5Attribute* anchor = own->findAttribute("AnchorPoint");
    if (!anchor)
        return kAnnotationAttributeMissing;
    // An attribute without integers is a different result from a missing attribute, and point
    // keeps its preset in both cases.
    if (anchor->getIntCount() == 0)
        return kAnnotationFailed;
    point = anchor->getInt(0);
    return kAnnotationOk;
}

// An "XList" of four doubles gives three points. An empty list gives 0, not -1.
int CC5AnnotationLeader::getPointCount(int& count) const
{
    count = 0;
    const CC5Feature* own = leader();
    if (!own)
        return kAnnotationNoData;
    // Double 0 of the lists is the anchor, not a point.
    if (const CC5Attribute* xs = own->findAttribute("XList"))
        count = xs->getDoubleCount() > 0 ? xs->getDoubleCount() - 1 : 0;
    return kAnnotationOk;
}

int CC5AnnotationLeader::getPoint(double point[2], int index) const
{
    int count = 0;
    getPointCount(count);
    if (index < 0 || index > count)
        return kAnnotationOutOfRange;
    const CC5Feature* own = leader();
    if (!own)
        return kAnnotationNoData;
    const CC5Attribute* xs = own->findAttribute("XList");
    const CC5Attribute* ys = own->findAttribute("YList");
    if (!xs || !ys)
        return kAnnotationAttributeMissing;
    // With three points, index 3 gets past the first test and is refused here, once both lists are
    // known to exist.
    if (index == count)
        return kAnnotationOutOfRange;
    double x = 0.0;
    double y = 0.0;
    // The shift by one skips the anchor, so index 0 reads double 1. The count comes from "XList"
    // alone, so a shorter "YList" is caught here, and point is written only when both coordinates
    // were read.
    if (!doubleAt(xs, index + 1, x) || !doubleAt(ys, index + 1, y))
        return kAnnotationAttributeMissing;
    point[0] = x;
    point[1] = y;
    return kAnnotationOk;
}

int CC5AnnotationLeader::getGapCount(int& count) const
{
    count = 0;
    const CC5Feature* own = leader();
    if (!own)
        return kAnnotationNoData;
    // Two doubles make one gap, and an odd one at the end is not counted: five doubles give 2.
    if (const CC5Attribute* gaps = own->findAttribute("GapList"))
        count = gaps->getDoubleCount() / 2;
    return kAnnotationOk;
}

int CC5AnnotationLeader::getGap(double gap[2], int index) const
{
    gap[0] = gap[1] = -1.0;
    int count = 0;
    getGapCount(count);
    if (index < 0 || index > count)
        return kAnnotationOutOfRange;
    const CC5Feature* own = leader();
    if (!own)
        return kAnnotationNoData;
    const CC5Attribute* gaps = own->findAttribute("GapList");
    if (!gaps)
        return kAnnotationAttributeMissing;
    // An empty list is no error for index 0: the call succeeds and the gap stays at -1, -1. Larger
    // indexes were already refused above.
    if (gaps->getDoubleCount() == 0)
        return kAnnotationOk;
    if (index == count)
        return kAnnotationOutOfRange;
    // Gap 1 is made of doubles 2 and 3. The count is rounded down, so the second of the pair
    // exists too.
    gap[0] = gaps->getDouble(2 * index);
    gap[1] = gaps->getDouble(2 * index + 1);
    return kAnnotationOk;
}

int CC5AnnotationLeader::getBranchCount(int& count) const
{
    count = 0;
    const CC5Feature* own = leader();
    if (!own)
        return kAnnotationNoData;
    if (const CC5Attribute* branches = own->findAttribute("LeaderList"))
        count = branches->getIntCount();
    return kAnnotationOk;
}

int CC5AnnotationLeader::getBranch(std::unique_ptr<CC5AnnotationLeader>& branch, double point[2], int index) const
{
    branch.reset();
    point[0] = point[1] = 0.0;
    int count = 0;
    getBranchCount(count);
    if (index < 0 || index > count)
        return kAnnotationOutOfRange;
    const CC5Feature* own = leader();
    if (!own)
        return kAnnotationNoData;
    const CC5Attribute* branches = own->findAttribute("LeaderList");
    if (!branches)
        return kAnnotationAttributeMissing;
    if (index == count)
        return kAnnotationOutOfRange;
    // The list holds ids, not features, so each branch is looked up in the drawing section in use.
    const CC5Feature* branchFeature = annotationSlots().drawing->findObjectById(branches->getInt(index));
    if (!branchFeature)
        return kAnnotationNoData;
    // The attribute must exist, but an empty one reads as anchor 0 and so as the anchor itself.
    const CC5Attribute* anchor = branchFeature->findAttribute("AnchorPoint");
    if (!anchor)
        return kAnnotationAttributeMissing;
    // The branch leaves at this point of the lists; -1 for the anchor itself.
    const int at = (anchor->getIntCount() > 0 ? anchor->getInt(0) : 0) - 1;
    const CC5Attribute* xs = own->findAttribute("XList");
    if (!xs)
        return kAnnotationAttributeMissing;
    // For the anchor itself the point stays at (0, 0) and "YList" is not needed. An anchor of 3
    // takes double 2 of both lists, with no further shift as in getPoint.
    if (at != -1) {
        const CC5Attribute* ys = own->findAttribute("YList");
        if (!ys)
            return kAnnotationAttributeMissing;
        // An anchor outside the lists leaves the point at (0, 0).
        double x = 0.0;
        double y = 0.0;
        if (doubleAt(xs, at, x) && doubleAt(ys, at, y)) {
            point[0] = x;
            point[1] = y;
        }
    }
    // A feature that is not of the leader kind gives null here. The point may already be filled
    // then, so the returned code has to be checked before using either.
    branch = CC5AnnotationFactory(branchFeature).createLeader();
    return branch ? kAnnotationOk : kAnnotationNotCreated;
}
