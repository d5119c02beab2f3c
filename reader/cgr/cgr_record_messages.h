#pragma once

#include <cstdint>

// The texts a tessellated-record reader sets on its stream before each part
// of a record, so that a read past the end names what was being read. Every
// release reads the same parts under the same texts.
constexpr const char* kPartBodyMessage = "In Part Body Data::-";
constexpr const char* kOpenFaceMessage = "In Open Body Data::-";
constexpr const char* kOpenEdgeMessage = "In Open Body Edge Data:-";
constexpr const char* kOpenPointMessage = "In Open Body Point Data:-";
constexpr const char* kVerticesMessage = "In Vertices Data::-";
constexpr const char* kNormalsMessage = "In Normals Data::-";
constexpr const char* kFaceMessage = "In Face Data::-";
constexpr const char* kEdgeMessage = "In Edge Data::-";
constexpr const char* kPointMessage = "In Point Data:-";

// A count read from the file, with a negative one taken as none.
inline int64_t nonNegative(int64_t n)
{
    return n > 0 ? n : 0;
}
