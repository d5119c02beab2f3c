/*
 * Answers questions about one record of the shared table by its index: its tag, its links in both
 * directions and the types of the records it links to. Lookups go through getCgmRecord, which
 * gives null for an index outside the table, so accessors can be nested without a check between
 * them: a missing reference comes back as kNullId and the next lookup fails on it in turn. The
 * link lists have to be filled by the linking step first; until then the counts are 0.
 */
#include "reader/cgm/cgm_record_access.h"

#include "reader/cgm/cgm_record_table.h"
#include "reader/features/see_body_section.h"
#include "reader/util/null_id.h"

namespace {

constexpr int32_t kSurfaceTypes[] = {200, 201, 202, 203, 204, 210, 211, 212, 214, 215,
                                     216, 231, 241, 242, 243, 244, 246, 251};
constexpr int32_t kCurveTypes[] = {100, 101, 102, 105, 110, 120, 130, 150, 151, 152, 153, 154, 155, 160, 170};
// Type 247 is missing from kSurfaceTypes, so isCgmSurfaceType(247) is false; only surfaceTypeOf
// maps it.
constexpr int32_t kSurfaceReportedAs212 = 247;

template <size_t N>
bool listed(const int32_t (&types)[N], int32_t type)
{
    for (int32_t t : types)
        if (t == type)
            return true;
    return false;
}

int32_t surfaceTypeOf(int32_t record)
{
    const int32_t type = getCgmRecordType(record);
    if (type == kSurfaceReportedAs212)
        return 212;
    return isCgmSurfaceType(type) ? type : kNullId;
}

}  // namespace

int32_t getCgmRecordTag(int32_t i)
{
    if (i < 0)
        return i;
    const CC5CgmRecord* record = getCgmRecord(i);
    return record ? record->tag : kNullId;
}

int32_t getCgmRecordRefCount(int32_t i)
{
    const CC5CgmRecord* record = getCgmRecord(i);
    return record ? record->refCount() : 0;
}

// k counts the references that linking kept, not the stored tags: with stored tags 5, 9, 12 and no
// record tagged 9, k = 1 gives the record tagged 12.
int32_t getCgmRecordRef(int32_t i, int32_t k)
{
    const CC5CgmRecord* record = getCgmRecord(i);
    if (!record || k < 0 || k >= record->refCount())
        return kNullId;
    return record->refs[static_cast<size_t>(k)];
}

int32_t getCgmRecordFirstRef(int32_t i)
{
    return getCgmRecordRef(i, 0);
}

int32_t getCgmRecordSecondRef(int32_t i)
{
    return getCgmRecordRef(i, 1);
}

int32_t getCgmRecordSecondRefType(int32_t i)
{
    return getCgmRecordType(getCgmRecordSecondRef(i));
}

int32_t getCgmRecordFirstRefTag(int32_t i)
{
    const int32_t first = getCgmRecordFirstRef(i);
    return first == kNullId ? kNullId : getCgmRecordTag(first);
}

int32_t getCgmRecordReferrerCount(int32_t i)
{
    const CC5CgmRecord* record = getCgmRecord(i);
    return record ? record->referrerCount() : 0;
}

// Linking adds one entry per reference, so a record that names i twice appears twice here.
int32_t getCgmRecordReferrer(int32_t i, int32_t k)
{
    const CC5CgmRecord* record = getCgmRecord(i);
    if (!record || k < 0 || k >= record->referrerCount())
        return kNullId;
    return record->referrers[static_cast<size_t>(k)];
}

bool isCgmCurveType(int32_t type)
{
    return listed(kCurveTypes, type);
}

bool isCgmSurfaceType(int32_t type)
{
    return listed(kSurfaceTypes, type);
}

int32_t getFirstRefSurfaceType(int32_t i)
{
    return surfaceTypeOf(getCgmRecordFirstRef(i));
}

int32_t getSecondRefSurfaceType(int32_t i)
{
    return surfaceTypeOf(getCgmRecordSecondRef(i));
}

int32_t findCgmRecordRefOfType(int32_t type, int32_t i)
{
    const CC5CgmRecord* record = getCgmRecord(i);
    if (!record)
        return kNullId;
    for (int32_t ref : record->refs)
        if (getCgmRecordType(ref) == type)
            return ref;
    return kNullId;
}

int32_t getCgmRecordRefsOfType(int32_t type, int32_t i, std::vector<int32_t>& out)
{
    // Cleared before the lookup, so that a missing record leaves an empty list instead of the
    // caller's old contents.
    out.clear();
    const CC5CgmRecord* record = getCgmRecord(i);
    if (!record)
        return 0;
    for (int32_t ref : record->refs)
        if (getCgmRecordType(ref) == type)
            out.push_back(ref);
    return static_cast<int32_t>(out.size());
}

int32_t isCgmRecordKindBounded(int32_t i)
{
    const CC5CgmRecord* record = getCgmRecord(i);
    if (!record)
        return kNullId;
    // Any other kind byte counts as bounded, the default 0 included.
    return record->kind == 131 || record->kind == 195 ? 0 : 1;
}

int32_t getCgmGrandparentTag(int32_t i)
{
    // Only the first referrer is followed at each step; further ones are ignored.
    const int32_t parent = getCgmRecordReferrer(i, 0);
    const int32_t grandparent = parent == kNullId ? kNullId : getCgmRecordReferrer(parent, 0);
    return grandparent == kNullId ? kNullId : getCgmRecordTag(grandparent);
}

int32_t isCgmRecordInSeeBodyCont(int32_t i, int32_t tag)
{
    const CC5CgmRecord* record = getCgmRecord(i);
    // The flag decides before the tag is looked at. An index outside the table has no flag to
    // test, so there the tag alone decides.
    if (record && record->flag)
        return 0;
    return isSeeBodyId(tag);
}
