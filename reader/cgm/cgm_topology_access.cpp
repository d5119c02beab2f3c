/*
 * Answers questions about groups, loops, faces and skins, addressed by record index, from two
 * sources: the record's reference list and its decoded form. The references say which curves,
 * edges or faces belong to a record, and the form's words say how each is oriented, so the two are
 * matched by position. The loop sense queries share one rule for choosing an edge use and one
 * bounds-checked read of the loop's words. Nothing here changes a record, so the accessors can be
 * called in any order once the records are decoded.
 */
#include "reader/cgm/cgm_topology_access.h"

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_topology_records.h"
#include "reader/util/null_id.h"

namespace {

// Entry e of a loop's words, or kNullId when the loop has no such entry.
int32_t loopEntry(const CC5CgmLoopForm* loop, int64_t e)
{
    // A null loop is accepted here, so callers can pass the result of a form lookup straight in
    // without testing it first.
    if (!loop || e < 0 || e >= static_cast<int64_t>(loop->entries.size()))
        return kNullId;
    return loop->entries[static_cast<size_t>(e)];
}

// Valid edge uses run from 0 to the edge count less 1; a record without references has none, so
// any k fails.
bool isEdgeUse(int32_t loop, int32_t k)
{
    return k >= 0 && k < getLoopEdgeCount(loop);
}

// The edge use that getLoopEdgeSense and getLoopEdgeSecondSense answer for.
int32_t findEdgeUse(int32_t loop, int32_t edge, int32_t k)
{
    // A valid k wins without a look at the edge, even when that use refers to another edge record.
    // This is how a caller reaches the second use of an edge that occurs twice in the loop, since
    // the search below stops at the first.
    if (isEdgeUse(loop, k))
        return k;
    for (int32_t j = 0; j < getLoopEdgeCount(loop); ++j)
        if (getLoopEdgeRecord(loop, j) == edge)
            return j;
    return kNullId;
}

int32_t secondSense(const CC5CgmLoopForm* loop, int32_t use)
{
    // The triple of use i starts at entry 3i + 3, after the loop's own three words, so use 1 takes
    // entries 6 to 8 and its third word is entry 8. The index is computed in 64 bits so that a
    // large use number cannot overflow before the bounds check.
    const int32_t word = loopEntry(loop, 3 * int64_t(use) + 5);
    const int32_t sense = loopEntry(loop, 0);
    // Both factors are 16-bit words, so the product fits in 32 bits.
    return word == kNullId || sense == kNullId ? kNullId : word * sense;
}

void writeOut(int32_t* out, int32_t value)
{
    if (out)
        *out = value;
}

}  // namespace

int32_t getCgmGroupCount()
{
    return static_cast<int32_t>(cgmTableState().groupList.size());
}

int32_t getCgmGroupRecord(int32_t k)
{
    const auto& groups = cgmTableState().groupList;
    // The sign test comes first because the cast would turn a negative k into a huge index.
    if (k < 0 || static_cast<size_t>(k) >= groups.size())
        return kNullId;
    return groups[static_cast<size_t>(k)];
}

int32_t classifyCgmGroup(int32_t i)
{
    const int32_t count = getCgmRecordRefCount(i);
    if (count < 1)
        return kNullId;
    // The first reference sets the type that the others are compared with, and the first
    // difference ends the search as mixed. This read relies on the count test above.
    const int32_t type = getCgmRecordType(getCgmRecordRef(i, 0));
    for (int32_t k = 1; k < count; ++k)
        if (getCgmRecordType(getCgmRecordRef(i, k)) != type)
            return kCgmGroupMixed;
    // A type shared by all references but without a case here, such as faces, gives kNullId rather
    // than mixed.
    switch (type) {
    case kCgmTypePointBody:
        return kCgmGroupPoints;
    case kCgmTypeWireBody:
        return kCgmGroupCurves;
    case kCgmTypeSkin:
        return kCgmGroupSurfaces;
    case kCgmTypeSolid:
        return kCgmGroupSolids;
    default:
        return kNullId;
    }
}

int32_t getCgmGroupItemCount(int32_t i)
{
    const auto* group = getCgmDecodedForm<CC5CgmGroupForm>(i);
    return group ? group->itemCount : 0;
}

int32_t copyCgmGroupItems(int32_t i, std::vector<int32_t>& out)
{
    out.clear();
    const auto* group = getCgmDecodedForm<CC5CgmGroupForm>(i);
    if (!group)
        return 0;
    // The vector holds six words per item, so it is six times as long as the returned count when
    // the group has items.
    out = group->items;
    return group->itemCount;
}

int32_t getLoopEdgeCount(int32_t loop)
{
    // Each edge use takes two references, so 6 references make 3 uses; an odd last reference is
    // not counted.
    return getCgmRecordRefCount(loop) / 2;
}

int32_t getLoopCurveRecord(int32_t loop, int32_t k)
{
    // Use k has its curve at reference 2k and its edge at 2k + 1: for use 2, references 4 and 5.
    return isEdgeUse(loop, k) ? getCgmRecordRef(loop, 2 * k) : kNullId;
}

int32_t getLoopEdgeRecord(int32_t loop, int32_t k)
{
    return isEdgeUse(loop, k) ? getCgmRecordRef(loop, 2 * k + 1) : kNullId;
}

int32_t getLoopCurveType(int32_t loop, int32_t k)
{
    const int32_t type = getCgmRecordType(getLoopCurveRecord(loop, k));
    // The reference is reported only when its type is a curve type, so callers can branch on the
    // result without testing for other records.
    return isCgmCurveType(type) ? type : kNullId;
}

int32_t getLoopEdgeSenses(int32_t loop, std::vector<int32_t>& out)
{
    out.clear();
    const auto* form = getCgmDecodedForm<CC5CgmLoopForm>(loop);
    if (!form)
        return kNullId;
    // The loop runs over the form's own count, not over the reference pairs. A triple that is not
    // there yields kNullId, which keeps position i in the output equal to edge use i.
    for (int32_t i = 0; i < form->count; ++i)
        out.push_back(loopEntry(form, 3 * int64_t(i) + 3));
    return 0;
}

int32_t getLoopEdgeSense(int32_t loop, int32_t edge, int32_t k, int32_t* out)
{
    const auto* form = getCgmDecodedForm<CC5CgmLoopForm>(loop);
    const int32_t use = findEdgeUse(loop, edge, k);
    const int32_t sense = use == kNullId ? kNullId : loopEntry(form, 3 * int64_t(use) + 3);
    // The output is written on failure too, as 0, so only the return value tells a missing sense
    // from a stored one.
    writeOut(out, sense == kNullId ? 0 : sense);
    return sense == kNullId ? kNullId : 0;
}

int32_t getLoopEdgeSecondSenses(int32_t loop, std::vector<int32_t>& out)
{
    out.clear();
    const auto* form = getCgmDecodedForm<CC5CgmLoopForm>(loop);
    if (!form)
        return kNullId;
    for (int32_t i = 0; i < form->count; ++i)
        out.push_back(secondSense(form, i));
    return 0;
}

int32_t getLoopEdgeSecondSense(int32_t loop, int32_t edge, int32_t k, int32_t* out)
{
    const auto* form = getCgmDecodedForm<CC5CgmLoopForm>(loop);
    const int32_t use = findEdgeUse(loop, edge, k);
    // The use is chosen exactly as in getLoopEdgeSense, so the same arguments give both senses of
    // the same edge use.
    const int32_t sense = use == kNullId ? kNullId : secondSense(form, use);
    writeOut(out, sense == kNullId ? 0 : sense);
    return sense == kNullId ? kNullId : 0;
}

int32_t isLoopReversed(int32_t loop)
{
    return loopEntry(getCgmDecodedForm<CC5CgmLoopForm>(loop), 0) == kCgmReversedWord ? 1 : 0;
}

int32_t isLoopInner(int32_t loop)
{
    return loopEntry(getCgmDecodedForm<CC5CgmLoopForm>(loop), 1) == kCgmReversedWord ? 1 : 0;
}

int32_t getLoopParamBox(int32_t loop, double* uLow, double* uHigh, double* vLow, double* vHigh)
{
    const auto* form = getCgmDecodedForm<CC5CgmLoopForm>(loop);
    if (!form || !form->block)
        return kNullId;
    // The stored order is u low, v low, u high, v high, so the u limits are at 0 and 2 and the v
    // limits at 1 and 3. A null pointer skips its limit.
    const auto& box = form->block->box;
    if (uLow)
        *uLow = box[0];
    if (uHigh)
        *uHigh = box[2];
    if (vLow)
        *vLow = box[1];
    if (vHigh)
        *vHigh = box[3];
    return 0;
}

int32_t getFaceSense(int32_t face)
{
    const auto* form = getCgmDecodedForm<CC5CgmFaceForm>(face);
    // The stored word is returned as it is, unlike the skin queries, which turn theirs into 1 or
    // 0.
    return form ? form->sense : kNullId;
}

int32_t getSkinFaceSenses(int32_t skin, std::vector<int32_t>& out)
{
    out.clear();
    const auto* form = getCgmDecodedForm<CC5CgmSkinForm>(skin);
    if (!form)
        return kNullId;
    // Entry 0 is not a face's, so face j is read from entry j + 1.
    for (int32_t j = 0; j < form->count; ++j)
        out.push_back(form->entries[static_cast<size_t>(j) + 1] == kCgmReversedWord ? 1 : 0);
    return 0;
}

int32_t getSkinFaceSense(int32_t skin, int32_t face, int32_t* out)
{
    const auto* form = getCgmDecodedForm<CC5CgmSkinForm>(skin);
    const CC5CgmRecord* record = getCgmRecord(skin);
    if (form && record) {
        for (size_t j = 0; j < record->refs.size(); ++j) {
            // The position of the face in the skin's references selects its word: a face at
            // reference 2 is oriented by entry 3. The first match decides when a face is listed
            // more than once.
            if (record->refs[j] != face)
                continue;
            if (j + 1 >= form->entries.size())
                break;
            const int32_t sense = form->entries[j + 1] == kCgmReversedWord ? 1 : 0;
            writeOut(out, sense);
            return 0;
        }
    }
    // A failed lookup writes kNullId to the output, where the loop queries write 0.
    writeOut(out, kNullId);
    return kNullId;
}
