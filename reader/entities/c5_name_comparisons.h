#pragma once

class CC5DataObject;
class CC5LabelNode;
class CC5LimitNode;
class CC5MFBrpRecord;

// How the generic names of "Label" features compare with the naming records
// of B-rep cells. A location names a record when it lists the record's key
// feature among its parents and carries the same location codes, compared
// as opaque numbers position by position.
bool locationMatchesRecord(const CC5DataObject* location, const CC5MFBrpRecord* record);
// The label's supports against the record's sub-records: position by
// position when they are as many, else, with "_Algo" 8, each support
// against any sub-record.
bool labelMatchesRecord(const CC5LabelNode& label, const CC5MFBrpRecord& record);
bool supportsMatchAnySubRecord(const CC5LabelNode& label, const CC5MFBrpRecord& record);
// The limit's locations against the record's sub-records, position by position.
bool limitMatchesRecord(const CC5LimitNode* limit, const CC5MFBrpRecord* record);
// Both exist and derive from sub-records of the same features and codes.
bool recordsEqual(const CC5MFBrpRecord* a, const CC5MFBrpRecord* b);
