#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// The colour tables of a part's colour records, kept by the byte stream that
// holds the records. The part document fills the tag sets and tag lists from
// its entities; the colour loading fills the colour lists and pairs them.
struct CC5ColorTables {
    using Rgb = std::array<int, 3>;

    // Tag sets; the first value inserted for a tag stays.
    std::map<int32_t, int> solidFaceTags;    // faces of solids (older layouts): flag -1, 1 once coloured
    std::map<int32_t, int> surfaceFaceTags;  // faces of surface groups: flag -1, 1 once coloured
    std::map<int32_t, int> wireTags;         // 2 curves, 3 points

    // Colours of the runs in data order, and the record count of each face run.
    std::vector<Rgb> faceColorRecords;
    std::vector<Rgb> edgeColorRecords;
    std::vector<Rgb> pointColorRecords;
    std::vector<int> faceRunLengths;

    // Tag lists; every append is kept, repeats included.
    std::vector<int32_t> surfacicTags;   // face tags in "SurfacicReps" order
    std::vector<int32_t> curveTags;      // curves, and the sets of unbounded planes
    std::vector<int32_t> pointTags;      // a point set's tag once per point
    std::vector<int32_t> solidFaceList;  // faces of solids in walk order (older layouts)

    // Entries with equal tags keep the order in which they were added.
    std::multimap<int32_t, Rgb> colorsByTag;
    std::map<int32_t, Rgb> solidColors;
    std::map<int32_t, Rgb> elementColors;

    void clear() { *this = CC5ColorTables(); }
};
