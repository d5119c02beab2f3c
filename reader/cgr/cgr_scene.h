#pragma once

#include <cstdint>
#include <vector>

#include "reader/cgr/cgr_record_header.h"
#include "reader/util/c5_object.h"
#include "reader/util/ptr_vector.h"

// The scene that the record readers of a tessellated document build: bodies
// owning their vertices, faces, edges and points. Colours are R, G, B, A, each
// -1 until set. Index getters answer null (or -1) outside the list.

class CC5CgrPointBase : public CC5Object {
public:
    virtual const float* getXyz() const = 0;
    virtual const int* getColor() const = 0;
};

class CC5CgrPoint : public CC5CgrPointBase {
public:
    const float* getXyz() const override { return xyz_; }
    const int* getColor() const override { return color_; }
    int setXyz(const float* xyz);
    int setColor(const int* rgba);

    uint8_t pointKind = 0;
    int32_t pointFlag = 0;

private:
    float xyz_[3] = {0.0f, 0.0f, 0.0f};
    int color_[4] = {-1, -1, -1, -1};
};

// An owning list of points: its owner clears it.
class CC5CgrEdgeList : public CUtTPtrVector<CC5CgrPoint*> {};

class CC5CgrEdgeDataBase : public CC5Object {
public:
    virtual int32_t getPointCount() const = 0;
    virtual int32_t getEdgeId() const = 0;
    virtual const int* getColor() const = 0;
    virtual const CC5CgrPoint* getPoint(int i) const = 0;
};

class CC5CgrEdgeData : public CC5CgrEdgeDataBase {
public:
    CC5CgrEdgeData() = default;
    CC5CgrEdgeData(const CC5CgrEdgeData&) = delete;
    CC5CgrEdgeData& operator=(const CC5CgrEdgeData&) = delete;
    ~CC5CgrEdgeData() override { points_.clear(); }

    int32_t getPointCount() const override { return pointCount; }
    int32_t getEdgeId() const override { return edgeId; }
    const int* getColor() const override { return color_; }
    const CC5CgrPoint* getPoint(int i) const override;
    int addPoint(CC5CgrPoint* point);
    int setColor(const int* rgba);
    size_t storedPointCount() const { return points_.count(); }

    int32_t edgeId = -1;
    int32_t pointCount = 0;
    int32_t edgeFlag = -1;
    int32_t edgeKind = 0;

private:
    int color_[4] = {-1, -1, -1, -1};
    CC5CgrEdgeList points_;
};

class CC5CgrFaceBase : public CC5Object {
public:
    virtual const int* getColor() const = 0;
    virtual int32_t getFaceId() const = 0;
    virtual int32_t getTriangleCount() const = 0;
    virtual int32_t getStripCount() const = 0;
    virtual int32_t getFanCount() const = 0;
    virtual int64_t getTriangleIndex(int i) const = 0;
    virtual int16_t getStripLength(int i) const = 0;
    virtual int64_t getStripIndex(int i) const = 0;
    virtual int32_t getStripIndexCount() const = 0;
    virtual int16_t getFanLength(int i) const = 0;
    virtual int64_t getFanIndex(int i) const = 0;
    virtual int32_t getFanIndexCount() const = 0;
};

// A tessellated face as read: three indices per triangle, and for strips and
// fans their lengths and one flat list of indices each.
class CC5CgrFace : public CC5CgrFaceBase {
public:
    const int* getColor() const override { return color_; }
    int32_t getFaceId() const override { return faceId; }
    int32_t getTriangleCount() const override { return triangleCount; }
    int32_t getStripCount() const override { return stripCount; }
    int32_t getFanCount() const override { return fanCount; }
    int64_t getTriangleIndex(int i) const override { return indexAt(triangleIndices, i); }
    int16_t getStripLength(int i) const override { return lengthAt(stripLengths, i); }
    int64_t getStripIndex(int i) const override { return indexAt(stripIndices, i); }
    int32_t getStripIndexCount() const override { return static_cast<int32_t>(stripIndices.size()); }
    int16_t getFanLength(int i) const override { return lengthAt(fanLengths, i); }
    int64_t getFanIndex(int i) const override { return indexAt(fanIndices, i); }
    int32_t getFanIndexCount() const override { return static_cast<int32_t>(fanIndices.size()); }
    int setColor(const int* rgba);
    int setFaceFloats(const float* floats);
    const float* getFaceFloats() const { return faceFloats_; }

    int32_t faceId = -1;
    int32_t triangleCount = 0;
    int32_t stripCount = 0;
    int32_t fanCount = 0;
    std::vector<uint32_t> triangleIndices;
    std::vector<uint16_t> stripLengths;
    std::vector<uint32_t> stripIndices;
    std::vector<uint16_t> fanLengths;
    std::vector<uint32_t> fanIndices;

private:
    static int64_t indexAt(const std::vector<uint32_t>& list, int i);
    static int16_t lengthAt(const std::vector<uint16_t>& list, int i);

    int color_[4] = {-1, -1, -1, -1};
    float faceFloats_[10] = {};
};

class CC5CgrViewRecordBase : public CC5Object {
public:
    virtual const float* getFirstTriple() const = 0;
    virtual const float* getSecondTriple() const = 0;
    virtual const float* getThirdTriple() const = 0;
    virtual float getValue(int k) const = 0;  // value1 to value6 by k = 1..6
    virtual const float* getFourthTriple() const = 0;
    virtual const float* getQuad(int k) const = 0;  // quads 1..4
};

// A view record: the readers attach it to the next part body; nothing else reads it.
class CC5CgrViewRecord : public CC5CgrViewRecordBase {
public:
    const float* getFirstTriple() const override { return firstTriple; }
    const float* getSecondTriple() const override { return secondTriple; }
    const float* getThirdTriple() const override { return thirdTriple; }
    float getValue(int k) const override { return k >= 1 && k <= 6 ? values[k - 1] : 0.0f; }
    const float* getFourthTriple() const override { return fourthTriple; }
    const float* getQuad(int k) const override { return k >= 1 && k <= 4 ? quads[k - 1] : nullptr; }

    float firstTriple[3] = {};
    float secondTriple[3] = {};
    float thirdTriple[3] = {};
    float values[6] = {};
    float fourthTriple[3] = {};
    float quads[4][4] = {};
};

class CC5CgrPartBodyBase : public CC5Object {
public:
    virtual int32_t getVertexCount() const = 0;
    virtual int32_t getFaceCount() const = 0;
    virtual int32_t getEdgeCount() const = 0;
    virtual int32_t getPointCount() const = 0;
    virtual int32_t getBodyKind() const = 0;
    virtual const float* getVertex(int i) const = 0;
    virtual const CC5CgrFace* getFace(int i) const = 0;
    virtual const CC5CgrEdgeData* getEdge(int i) const = 0;
    virtual const CC5CgrPoint* getPoint(int i) const = 0;
    virtual const CC5CgrHeaderValues* getHeaderValues() const = 0;
    virtual const CC5CgrViewRecord* getViewRecord() const = 0;
    virtual void getTransform(float out[16]) const = 0;
};

// A tessellated body. A copy shares every child, its header and its view record
// with the body it was copied from and is marked an instance, which deletes
// none of them; the body that is not an instance deletes them.
class CC5CgrPartBody : public CC5CgrPartBodyBase {
public:
    CC5CgrPartBody();
    CC5CgrPartBody(const CC5CgrPartBody& other);
    CC5CgrPartBody& operator=(const CC5CgrPartBody&) = delete;
    ~CC5CgrPartBody() override;

    int32_t getVertexCount() const override { return vertexCount; }
    int32_t getFaceCount() const override { return faceCount; }
    int32_t getEdgeCount() const override { return edgeCount; }
    int32_t getPointCount() const override { return pointCount; }
    int32_t getBodyKind() const override { return bodyKind; }
    const float* getVertex(int i) const override;
    const CC5CgrFace* getFace(int i) const override;
    const CC5CgrEdgeData* getEdge(int i) const override;
    const CC5CgrPoint* getPoint(int i) const override;
    const CC5CgrHeaderValues* getHeaderValues() const override;
    const CC5CgrViewRecord* getViewRecord() const override { return viewRecord_; }
    void getTransform(float out[16]) const override;

    const CC5CgrRecordHeader* getHeader() const { return header_; }
    // Stores a new copy of the header; -1 for a null header.
    int setHeader(const CC5CgrRecordHeader* header);
    // Takes ownership of the view record (the previous one is deleted).
    void setViewRecord(CC5CgrViewRecord* view);
    void setTransform(const float transform[16]);
    // The appenders own what they are given from the call on, also when the
    // list cannot grow; a null element answers -1.
    int addVertex(float* xyz);  // a new float[3]
    int addFace(CC5CgrFace* face);
    int addEdge(CC5CgrEdgeData* edge);
    int addPoint(CC5CgrPoint* point);
    CC5CgrFace* faceAt(int i);
    CC5CgrPoint* pointAt(int i);
    CC5CgrEdgeData* edgeAt(int i);
    size_t storedVertexCount() const { return vertices_.count(); }
    size_t storedFaceCount() const { return faces_.count(); }
    size_t storedEdgeCount() const { return edges_.count(); }
    size_t storedPointCount() const { return points_.count(); }

    int getMultiBodyHead() const { return multiBodyHead_; }
    void setMultiBodyHead(int head) { multiBodyHead_ = head; }
    int getIsInstance() const { return isInstance_; }
    void setIsInstance(int instance) { isInstance_ = static_cast<uint8_t>(instance); }

    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    int32_t edgeCount = 0;
    int32_t pointCount = 0;
    int32_t bodyKind = -1;
    int32_t vertexCodeValue = 0;
    int32_t normalCount = 0;

private:
    CC5CgrRecordHeader* header_ = nullptr;
    CC5CgrViewRecord* viewRecord_ = nullptr;
    CUtTPtrVector<float*> vertices_;
    CUtTPtrVector<CC5CgrFace*> faces_;
    CUtTPtrVector<CC5CgrEdgeData*> edges_;
    CC5CgrEdgeList points_;
    float transform_[16];
    int multiBodyHead_ = 0;
    uint8_t isInstance_ = 0;
};

inline constexpr float kCgrIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A node of the scene's transform stack: a row-major 4x4 matrix (element (r, c)
// at 4r + c) and the number of bodies it still applies to.
struct CC5CgrTransformNode : public CC5Object {
    float matrix[16] = {};
    int32_t useCount = 0;
};
