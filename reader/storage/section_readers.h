#pragma once

#include <cstdint>
#include <vector>

// The readers that the container dispatcher hands each section to, by container
// name, with the switches and release a section needs. A section whose reader
// is not there yet is recorded as handed over and skipped. A reader is plugged
// in by naming it in its entry in section_readers.cpp.

// Takes the section's bytes, which stay the caller's; the result is ignored.
using CC5SectionReader = int (*)(const uint8_t* bytes, int32_t size);

// Conditions of an entry, all of which must hold.
enum CC5SectionNeeds : unsigned {
    kNeedsNothing = 0,
    kNeedsRelease6 = 1u << 0,       // release index above 7: CATIA V5 release 6 or later
    kNeedsGeometry = 1u << 1,       // geometry reading on
    kNeedsFeatures = 1u << 2,       // feature reading on
    kNeedsAnnotations = 1u << 3,    // annotation reading on
    kNeedsColourRecords = 1u << 4,  // colour-record reading on
};

struct CC5SectionReaderEntry {
    const char* name;
    unsigned needs;
    CC5SectionReader reader;  // null until its reader exists
};

// The entries in the order names are tried; the first match decides.
const std::vector<CC5SectionReaderEntry>& sectionReaderTable();

// The reader of the "CATDocumentProperty" streams; null until it exists.
CC5SectionReader documentPropertyReader();
