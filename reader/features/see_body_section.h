#pragma once

#include <cstdint>
#include <vector>

// The "CATSeeBodyCont" section lists, in three lists, the tags of the geometric
// records that are to be seen. It is stored as written: little-endian counts and
// tags, never byte-swapped.

// Keeps a private copy of the section: 0, or kNullId (nothing stored) for a size
// below 1.
int storeSeeBodySection(const uint8_t* bytes, int32_t size);

// 1 when the tag is in one of the three lists, else 0 (also when no section is
// stored). A list whose count runs past the stored bytes holds the tags that fit.
int isSeeBodyId(int32_t tag);

// Forgets the stored section.
void clearSeeBodySection();
