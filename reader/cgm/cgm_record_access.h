#pragma once

#include <cstdint>
#include <vector>

// Generic accessors of the geometric record table, by record index. A record
// index outside the table, or a reference that is not there, gives kNullId.

int32_t getCgmRecordTag(int32_t i);  // i itself when i < 0
int32_t getCgmRecordRefCount(int32_t i);  // 0 outside the table
int32_t getCgmRecordRef(int32_t i, int32_t k);
int32_t getCgmRecordFirstRef(int32_t i);
int32_t getCgmRecordSecondRef(int32_t i);
int32_t getCgmRecordSecondRefType(int32_t i);
int32_t getCgmRecordFirstRefTag(int32_t i);
int32_t getCgmRecordReferrerCount(int32_t i);  // 0 outside the table
int32_t getCgmRecordReferrer(int32_t i, int32_t k);

// Curve and surface type codes. A type 247 surface is reported as 212.
bool isCgmCurveType(int32_t type);
bool isCgmSurfaceType(int32_t type);
int32_t getFirstRefSurfaceType(int32_t i);
int32_t getSecondRefSurfaceType(int32_t i);

// The first reference of i of the given type; kNullId when none.
int32_t findCgmRecordRefOfType(int32_t type, int32_t i);
// The references of i of the given type, in order; returns their number.
int32_t getCgmRecordRefsOfType(int32_t type, int32_t i, std::vector<int32_t>& out);

// 0 when the kind byte is 131 or 195, else 1.
int32_t isCgmRecordKindBounded(int32_t i);
// Tag of the first referrer of the first referrer of i.
int32_t getCgmGrandparentTag(int32_t i);
// 0 when an axis system names i; else whether the tag is listed in "CATSeeBodyCont".
int32_t isCgmRecordInSeeBodyCont(int32_t i, int32_t tag);
