#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/cgm/cgm_record_decoding.h"

// Mesh bodies (type 400) with their vertex sets (420), vertex groups (401) and
// triangle sets (404). Vertex indices are 1-based positions in the body's vertex
// set; a triangle's corners are 1-based positions in its set's own index list.

constexpr int32_t kCgmTypeMeshVertexGroup = 401;
constexpr int32_t kCgmTypeMeshTriangleSet = 404;
constexpr int32_t kCgmTypeMeshVertexSet = 420;

struct CC5CgmBodyForm : CC5CgmDecodedForm {
    double d0 = 0;
    std::array<double, 6> box{};  // min x, y, z, max x, y, z
};

struct CC5CgmMeshVertexSetForm : CC5CgmDecodedForm {
    int32_t count = 0;
    std::vector<int32_t> ids;
    int32_t word = 0;
    std::vector<float> coordinates;  // x, y, z per vertex
    std::array<double, 6> doubles{};
};

struct CC5CgmMeshVertexGroupForm : CC5CgmDecodedForm {
    uint8_t lead = 0;
    int32_t count = 0;
    std::vector<int32_t> vertexIndices;
    std::vector<int16_t> flags;  // one per vertex, holding its flag byte
    std::array<double, 6> doubles{};
};

struct CC5CgmMeshTriangleSetForm : CC5CgmDecodedForm {
    std::array<uint8_t, 4> leadBytes{};
    uint8_t lead = 0;
    int32_t vertexCount = 0;
    std::vector<int32_t> vertexIndices;
    std::vector<uint8_t> flags;
    int32_t triangleCount = 0;
    std::vector<int32_t> corners;        // 3 per triangle
    std::vector<int32_t> secondTriples;  // 3 per triangle
};

std::unique_ptr<CC5CgmDecodedForm> decodeCgmBodyRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeMeshVertexSetRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeMeshVertexGroupRecord(CC5CgmRecord& record, CC5CgmPayload& payload);
std::unique_ptr<CC5CgmDecodedForm> decodeMeshTriangleSetRecord(CC5CgmRecord& record, CC5CgmPayload& payload);

// The body list of the table.
int32_t getCgmBodyCount();
int32_t getCgmBodyRecord(int32_t k);
int32_t getCgmBodyBox(int32_t i, double out[6]);

// 401, 404 or 420 for a record of that type, else kNullId.
int32_t getMeshRecordType(int32_t i);
int32_t getMeshVertexSetCount(int32_t i);
// The coordinates of vertex v (1-based) of a vertex set.
int32_t getMeshVertexSetPoint(int32_t i, int32_t v, float out[3]);
int32_t copyMeshVertexSetIds(int32_t i, std::vector<int32_t>& out);
int32_t copyMeshVertexSetCoordinates(int32_t i, std::vector<float>& out);
int32_t copyMeshVertexGroupIndices(int32_t i, std::vector<int32_t>& out);
int32_t copyMeshVertexGroupFlags(int32_t i, std::vector<int16_t>& out);
int32_t getMeshTriangleSetCount(int32_t i);
// Copies the 3m corner values and returns m.
int32_t copyMeshTriangleCorners(int32_t i, std::vector<int32_t>& out);
// The vertex indices at triangle t's corners (0-based t); zeros for a triangle
// whose corners are all 0. A corner outside the index list gives kNullId.
int32_t getMeshTriangleVertexIds(int32_t i, int32_t t, int32_t out[3]);
