#pragma once

#include <cstdint>
#include <vector>

// The part section and "CATMFBRP" section of a part whose B-rep cells take
// their colours from the features that produced them.
//
// Items (cell tag -> feature): 500 -> 5 (its repeat, 500 -> 6, comes later),
// 600 -> 6, 700 -> 7, 800 -> 8, 900 -> 77 (no such feature).
// Feature 5: "VPPoint" colour (10, 20, 30), a layer-tagged "VPLine" (bytes
// 84 08 03), an int32 "VPMesh" of bytes 01 C8 64 32, colour (50, 100, 200), and
// the members 30 (no label), 31 (label on codes {4, 5}, mesh colour (1, 2, 3))
// and 32 (label on no codes, mesh colour (7, 8, 9)). Feature 6: "VPLine"
// colour (40, 50, 60). Feature 7: members 33 (label on a composite location)
// and 32. Feature 8: members 99 (missing) and 32.
// Naming records by first sub-cell tag: 1001 codes {4, 5} (and a later 1001
// with none), 1002 none, 1003 {4}, 1004 {4, 6}; the items 700 and 800 name
// 1005 without codes.
namespace cv5test {

std::vector<uint8_t> cellColourPartSection();
std::vector<uint8_t> cellColourNamingSection();
// Both sections, loaded into their process-wide slots.
void loadCellColourSections();
void releaseCellColourSections();

}  // namespace cv5test
