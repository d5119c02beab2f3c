/*
 * Decides whether the naming data of label features fits the naming records of B-rep cells. It all
 * rests on one test of a single location against a single record; the label and limit tests apply
 * it across whole lists, while two records are compared with each other through their sub-records.
 * The functions only read their arguments, so a caller can try one candidate after another.
 */
#include "reader/entities/c5_name_comparisons.h"

#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_mfbrp_records.h"

namespace {

bool sameCodes(const CC5MFBrpRecord& a, const CC5MFBrpRecord& b)
{
    if (a.getLocationCodeCount() != b.getLocationCodeCount())
        return false;
    for (int i = 0; i < a.getLocationCodeCount(); ++i)
        if (a.getLocationCode(i) != b.getLocationCode(i))
            return false;
    return true;
}

}  // namespace

bool locationMatchesRecord(const CC5DataObject* location, const CC5MFBrpRecord* record)
{
    // A null support, limit location or sub-record ends up here and counts as a mismatch, so the
    // list loops below pass on what they get without checking it.
    if (!location || !record || !location->hasParentId(record->getKeyObjectId()))
        return false;
    if (location->getLocationCodeCount() != record->getLocationCodeCount())
        return false;
    for (int i = 0; i < record->getLocationCodeCount(); ++i)
        if (location->getLocationCode(i) != record->getLocationCode(i))
            return false;
    return true;
}

bool supportsMatchAnySubRecord(const CC5LabelNode& label, const CC5MFBrpRecord& record)
{
    for (int i = 0; i < label.getSupportCount(); ++i) {
        bool matched = false;
        // The search stops at the first hit and does not use the sub-record up, so two supports
        // may match the same one. A label without supports passes.
        for (int j = 0; j < record.getSubRecordCount() && !matched; ++j)
            matched = locationMatchesRecord(label.getSupport(i), record.getSubRecord(j));
        if (!matched)
            return false;
    }
    return true;
}

bool labelMatchesRecord(const CC5LabelNode& label, const CC5MFBrpRecord& record)
{
    constexpr int kAlgoAnyOrder = 8;
    if (label.getSupportCount() == record.getSubRecordCount()) {
        for (int i = 0; i < label.getSupportCount(); ++i)
            if (!locationMatchesRecord(label.getSupport(i), record.getSubRecord(i)))
                return false;
        return true;
    }
    // Lists of equal length never get here, even with algo 8: supports (B, A) fail against
    // sub-records (A, B) but can pass against (A, B, C).
    return label.getAlgo() == kAlgoAnyOrder && supportsMatchAnySubRecord(label, record);
}

bool limitMatchesRecord(const CC5LimitNode* limit, const CC5MFBrpRecord* record)
{
    if (!limit || !record || limit->getLocationCount() != record->getSubRecordCount())
        return false;
    for (int i = 0; i < limit->getLocationCount(); ++i)
        if (!locationMatchesRecord(limit->getLocation(i), record->getSubRecord(i)))
            return false;
    return true;
}

bool recordsEqual(const CC5MFBrpRecord* a, const CC5MFBrpRecord* b)
{
    if (!a || !b || a->getSubRecordCount() != b->getSubRecordCount())
        return false;
    for (int i = 0; i < a->getSubRecordCount(); ++i) {
        const CC5MFBrpRecord* subA = a->getSubRecord(i);
        const CC5MFBrpRecord* subB = b->getSubRecord(i);
        // The keys and codes of a and b themselves are not compared, so two records without
        // sub-records are equal.
        if (!subA || !subB || subA->getKeyObjectId() != subB->getKeyObjectId() || !sameCodes(*subA, *subB))
            return false;
    }
    return true;
}
