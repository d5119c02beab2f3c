#pragma once

#include <cstdint>
#include <vector>

// Accessors of the topology records by record index. A record that is not of the
// asked type, or was not decoded, gives kNullId (counts give 0).

// Groups (type 500): the group list and each group's kind and items.
constexpr int32_t kCgmGroupPoints = 1;
constexpr int32_t kCgmGroupCurves = 2;
constexpr int32_t kCgmGroupSurfaces = 3;
constexpr int32_t kCgmGroupSolids = 4;
constexpr int32_t kCgmGroupMixed = 5;

int32_t getCgmGroupCount();
int32_t getCgmGroupRecord(int32_t k);
// By the common type of the group's references: 524 points, 502 curves, 520
// surfaces, 525 solids; 5 when they differ; kNullId without references.
int32_t classifyCgmGroup(int32_t i);
int32_t getCgmGroupItemCount(int32_t i);
// Copies the items (six words each) and returns their count.
int32_t copyCgmGroupItems(int32_t i, std::vector<int32_t>& out);

// Loops (type 521): references in pairs, the curve then the edge of each edge use.
int32_t getLoopEdgeCount(int32_t loop);
int32_t getLoopCurveRecord(int32_t loop, int32_t k);
int32_t getLoopEdgeRecord(int32_t loop, int32_t k);
int32_t getLoopCurveType(int32_t loop, int32_t k);
// One sense word per edge use of the loop's triples.
int32_t getLoopEdgeSenses(int32_t loop, std::vector<int32_t>& out);
// The sense of edge use k, or, when k is not an edge use, of the first use of the
// edge record; none: out = 0 and kNullId.
int32_t getLoopEdgeSense(int32_t loop, int32_t edge, int32_t k, int32_t* out);
// The third word of each edge use's triple times the loop's sense word.
int32_t getLoopEdgeSecondSenses(int32_t loop, std::vector<int32_t>& out);
int32_t getLoopEdgeSecondSense(int32_t loop, int32_t edge, int32_t k, int32_t* out);
int32_t isLoopReversed(int32_t loop);
int32_t isLoopInner(int32_t loop);
// The (u, v) box of a loop that has one: u low, u high, v low, v high.
int32_t getLoopParamBox(int32_t loop, double* uLow, double* uHigh, double* vLow, double* vHigh);

// Faces (type 512) and skins (type 520).
int32_t getFaceSense(int32_t face);
// 1 for a reversed face of the skin, else 0, for each face.
int32_t getSkinFaceSenses(int32_t skin, std::vector<int32_t>& out);
int32_t getSkinFaceSense(int32_t skin, int32_t face, int32_t* out);
