#pragma once

#include <cstdint>

// Walks through reference chains: parameter maps (types 191 to 193) sit between
// a point on a curve, or an edge, and the curve they refer to. Every walk is
// bounded: a chain that comes back to a record it passed ends with kNullId.

bool isCgmParamMapType(int32_t type);
// 1 when i and its first reference are both parameter maps.
int32_t isNestedParamMap(int32_t i);
// From i itself, follows the first reference of each parameter map and returns
// the first record that is no map; kNullId when a map has no reference.
int32_t skipParamMaps(int32_t i);
// The same walk started at i's first reference.
int32_t getBasisCurveRecord(int32_t i);
int32_t getBasisCurveType(int32_t i);

// The first reference of i's first reference, and its type as an entity code
// (10 point, 12 point on surface, 11 point on curve).
int32_t getNestedPointRecord(int32_t i);
int32_t getNestedPointType(int32_t i);

// Edges: the vertices are references 1 and 2, the points on curves that carry
// the end parameters references 3 and 4.
int32_t getEdgeStartVertex(int32_t edge, int32_t* out);
int32_t getEdgeEndVertex(int32_t edge, int32_t* out);
// The parameter on the curve of the edge's start (end) point: the span number,
// and the parameter in out; kNullId when the point lies on no such curve.
int32_t getEdgeStartParam(int32_t edge, int32_t curve, double* out);
int32_t getEdgeEndParam(int32_t edge, int32_t curve, double* out);
