#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/cgr/cgr_record_header.h"
#include "reader/cgr/cgr_scene.h"
#include "reader/storage/container_directory.h"
#include "reader/util/c5_byte_stream.h"
#include "reader/util/ptr_vector.h"

class CC5CgrQuery;

class CC5CgrDocumentBase : public CC5Object {
public:
    virtual int getPartBodyCount() const = 0;
    virtual CC5CgrPartBody* getPartBody(int i) const = 0;
    virtual const char* getMessage() const = 0;
    virtual const CC5CgrHeaderValues* getFirstHeaderValues() const = 0;
    virtual int getRelease() const = 0;
    // A new query over the annotations' main data, owned by the caller; null
    // when there is none to browse.
    virtual CC5CgrQuery* createQuery() const = 0;
};

// One tessellated document in memory: a copy of its bytes, the release code
// that decides how its records are read, the record stream, the scene the
// record readers build, and the byte stream holding a part's colour tables.
// Release codes 9 to 11 hold a flat record stream; codes 12 to 16 a container
// whose "Describe" stream names the release.
class CC5CgrDocument : public CC5CgrDocumentBase {
public:
    static constexpr const char* kNotSupported = "Release Not Supported:-";
    static constexpr const char* kContactMessage = "To Solve This Issue Contact Norvane::-";

    CC5CgrDocument();
    CC5CgrDocument(const uint8_t* bytes, uint32_t size, int releaseCode, int byteOrder);
    CC5CgrDocument(const CC5CgrDocument&) = delete;
    CC5CgrDocument& operator=(const CC5CgrDocument&) = delete;
    ~CC5CgrDocument() override;

    // Reads the records: mode 1 for a whole file, 0 for a part's container.
    // 1 read, 0 stopped on the contact message, -1 failed or not supported.
    int read(int mode);
    int readCgrRecords();
    // A whole file of release 14 or later with annotation streams: loads the two
    // "MainDataStream" lists of its annotations when main-data reading is on. 1.
    int readMainDataStreams();
    // A new query over the main data (the caller deletes it); null when a load
    // failed (reader error 2010 or 2011) or neither list holds a block.
    CC5CgrQuery* createQuery() const override;

    int getPartBodyCount() const override { return static_cast<int>(partBodies_.count()); }
    CC5CgrPartBody* getPartBody(int i) const override;
    const char* getMessage() const override { return messageText_.c_str(); }
    const CC5CgrHeaderValues* getFirstHeaderValues() const override;
    int getRelease() const override { return releaseCode_; }
    int getByteOrder() const { return byteOrder_; }
    const CC5CgrRecordHeader* getHeader(int i) const;
    int getHeaderCount() const { return static_cast<int>(headers_.count()); }
    int getItemCount() const { return static_cast<int>(items_.count()); }
    const CC5CgrItemRecord* getItem(int i) const;
    int getReferenceCount() const { return static_cast<int>(references_.count()); }
    int getInstanceCount() const { return static_cast<int>(instances_.count()); }
    int setReadResult(int result) { return readResult_ = result; }
    int getReadResult() const { return readResult_; }
    int getReadMode() const { return readMode_; }
    int getDescribedRelease() const { return describedRelease_; }
    int getDescribedByteOrder() const { return describedByteOrder_; }
    bool hasRecordStream() const { return recordStream_ != nullptr; }
    CC5ByteStream* getRecordStream() { return recordStream_.get(); }
    const float* getCurrentTransform() const { return currentTransform_; }

    // Directory of codes 12 to 16.
    int getDirectoryCount() const { return static_cast<int>(directory_.entries.size()); }
    // The entry's bytes and one 0 byte; the result is the size + 1. An entry of
    // size below 1 gives no bytes and its size.
    int getStreamData(int entry, std::vector<uint8_t>& out) const;
    int findStreamByName(const char* text) const;
    int findThirdStreamByName(const char* text) const;
    int findStreamAfterName(const char* name, int mode) const;
    int hasAnnotationStreams(int& flag) const;

    // The part's colour tables and their data.
    CC5ByteStream& colorStream() { return colorStream_; }
    const CC5ByteStream& colorStream() const { return colorStream_; }
    // The colour of a face of a solid body, default (210, 210, 255); and of any
    // other element, default (243, 254, 177), by kind: 0 faces of surface
    // groups, 1 edges, curves and other entities, 2 points. True when found.
    bool getSolidColor(int32_t tag, int rgb[3]) const;
    bool getElementColor(int32_t tag, int rgb[3], int kind) const;

    // Parses the "SurfacicReps" stream into face tags in order.
    void readSurfacicReps(std::vector<int32_t>& tags, const std::vector<int>& faceRunLengths);

    // Scene transform stack.
    void pushTransform(CC5CgrTransformNode* node) { transformStack_.append(node); }
    int getTransformCount() const { return static_cast<int>(transformStack_.count()); }
    CC5CgrTransformNode* getTransformNode(int i) { return transformStack_[static_cast<size_t>(i)]; }
    void accumulateSceneMatrix();
    void propagateUseCount(int node);
    // Fills the view record from the record stream; the last signed byte read.
    int readCgrViewRecord(CC5CgrViewRecord& view);

    // Section readers of releases 14 to 16 (and the point layout of 9 to 13).
    int readCgrVerticesV14(CC5CgrPartBody& body, int mode);
    int readCgrNormalsV14(CC5CgrPartBody& body);
    int readCgrFacesV14(CC5CgrPartBody& body);
    int readCgrExtraFaceV14(CC5CgrPartBody& body, int flag);
    int readCgrEscapedFaceV14(CC5CgrPartBody& body);
    int readCgrEdgesV14(CC5CgrPartBody& body, int kind, int flag);
    int readCgrPoints(CC5CgrPartBody& body);
    int readCgrPointsV14(CC5CgrPartBody& body, int flag);

    // Section readers of releases 12 and 13 (the edges of 9 to 11 too).
    int readCgrVertices(CC5CgrPartBody& body);
    int readCgrNormals(CC5CgrPartBody& body);
    int readCgrFaces(CC5CgrPartBody& body, int vertexFirstByte);
    int readCgrExtraFace(CC5CgrPartBody& body);
    int readCgrEdges(CC5CgrPartBody& body, int mode);
    int readCgrEdgesV9(CC5CgrPartBody& body, int mode);

    // Section readers of releases 9 to 11.
    int readCgrVerticesV9(CC5CgrPartBody& body);
    int readCgrNormalsV9(CC5CgrPartBody& body);
    int readCgrNormalWordsV9(CC5CgrPartBody& body);
    int readCgrFacesV9(CC5CgrPartBody& body);
    int readCgrEscapedTrianglesV9(CC5CgrPartBody& body);
    int readCgrVertexArrayV9(CC5CgrPartBody& body);

    // Record reader of releases 9 to 11: 1 or 2 to go on, -1 at the end of the data.
    int readCgrRecordV9();
    int readCgrPartBodyV9(const CC5CgrRecordHeader& header);
    int readCgrOpenBodyEdgesV9(const CC5CgrRecordHeader& header);
    int readCgrOpenBodyFacesV9(const CC5CgrRecordHeader& header);
    int readCgrOpenBodyPointsV9(const CC5CgrRecordHeader& header);
    int hasCompactLayout() const { return compactLayout_; }

    // Record reader of releases 12 and 13: 1 to go on, -1 at the end of the data.
    int readCgrRecordV12();
    // 1, or 2 when the body turned out empty (it is then released).
    int readCgrPartBody(const CC5CgrRecordHeader& header);
    int readCgrOpenBodyEdges(const CC5CgrRecordHeader& header);
    int readCgrOpenBodyPoints(const CC5CgrRecordHeader& header);

    // Record reader of releases 14 to 16: 1 to go on, -1 at the end of the data.
    int readCgrRecordV14();
    int readCgrPartBodyV14(const CC5CgrRecordHeader& header, int32_t length);
    int readCgrOpenBodyEdgesV14(const CC5CgrRecordHeader& header);
    int readCgrOpenBodyFacesV14(const CC5CgrRecordHeader& header);
    int readCgrOpenBodyEdgeV14(const CC5CgrRecordHeader& header);
    int readCgrOpenBodyPointsV14(const CC5CgrRecordHeader& header);

private:
    // G: the part-body header of releases 9 to 11, without idC, shortValue and
    // smallValue in the compact layout; B in that layout has an i16 idC.
    enum class HeaderForm { Full, B, P, D, G };
    struct HeaderBytes {
        uint8_t hdr[4] = {};
        int32_t recordValue = 0;  // the 'd' form's value in place of idC
    };

    void readDirectory();
    void chooseRecordStream();

    // Shared by the record readers.
    std::unique_ptr<CC5CgrRecordHeader> readHeaderBlock(HeaderForm form, HeaderBytes& bytes);
    // When the header announces a view: reads it into the pending view, keeps
    // the header and answers true (the record ends).
    bool handOffView(std::unique_ptr<CC5CgrRecordHeader>& header);
    void readTransformOrMarker(const HeaderBytes& bytes);
    // The reference part of a 'b' record; false when m != 0 (the caller scans).
    int readReferencePart();
    void recordBody(std::unique_ptr<CC5CgrPartBody> body, bool drawn);
    void beginBody(CC5CgrPartBody& body, const CC5CgrRecordHeader& header, int kind, bool takesView);
    void scanToNextTag();
    int endOfData();
    void keepHeader(std::unique_ptr<CC5CgrRecordHeader> header);

    // Bounded moves of the record stream.
    void skipForward(int64_t n);
    void stepBack();
    void moveInRecord(int64_t target);  // must stay after the record's tag byte
    uint32_t readIndex(int width);
    uint32_t readLength(int width);
    void readIndices(int width, int64_t count, std::vector<uint32_t>& out);
    int64_t readLengths(int width, int64_t count, std::vector<uint16_t>& out);
    void readPlainVertices(CC5CgrPartBody& body, int64_t n);
    // The trailer after the codes: an escaped int (releases 14 to 16, kept) or an int32.
    void readCodedVertices(CC5CgrPartBody& body, int64_t n, bool escapedTrailer);
    void readOpenBodyEdgeList(CC5CgrPartBody& body);
    void readOlderFaceBody(CC5CgrFace& face, int width, bool plainFanCount);
    void readOlderEdge(CC5CgrPartBody& body, int mode, bool olderHeader);
    [[noreturn]] void failInvalidStart();
    void readFaceBodyV14(CC5CgrFace& face, int width);
    CC5CgrPoint* readPointXyz(CC5CgrPoint* point);
    // An edge's polyline: its escaped point count, a byte, then the points as
    // x, y, z floats.
    void readEdgePolyline(CC5CgrEdgeData& edge);
    // The start of a 'P' or 'V' item of a 'd' record: the id that the record's
    // header takes, a short, then the item's floats.
    std::unique_ptr<CC5CgrItemRecord> readItemHead(CC5CgrRecordHeader& header);
    // The bytes of a 'V' item after its floats: a byte, an int, then the four
    // bytes that are kept, the last first.
    void readItemBytes(CC5CgrItemRecord& item);
    void keepItem(std::unique_ptr<CC5CgrItemRecord> item, const CC5CgrRecordHeader& header, int32_t recordValue);

    std::unique_ptr<CC5ByteStream> recordStream_;
    std::vector<uint8_t> data_;
    std::string messageText_;
    int32_t startOffset_ = 0;
    int32_t releaseCode_ = 0;
    int32_t byteOrder_ = 1;
    CUtTPtrVector<CC5CgrPartBody*> partBodies_;
    CUtTPtrVector<CC5CgrPartBody*> instances_;   // owned until merged into partBodies_
    CUtTPtrVector<CC5CgrPartBody*> references_;  // owned by partBodies_ or ownedBodies_
    // Bodies outside partBodies_: the copies made for k = r and form-2 bodies
    // of kinds that are not drawn.
    CUtTPtrVector<CC5CgrPartBody*> ownedBodies_;
    size_t instancesMerged_ = 0;  // the first ones are owned by partBodies_
    CUtTPtrVector<CC5CgrRecordHeader*> headers_;
    CUtTPtrVector<CC5CgrItemRecord*> items_;
    int32_t readResult_ = 0;
    int32_t readMode_ = -1;
    int32_t compactLayout_ = 0;
    int32_t describedRelease_ = 0;
    int32_t describedByteOrder_ = 0;
    CC5Directory directory_;
    int32_t pendingViewFlag_ = 0;
    std::unique_ptr<CC5CgrViewRecord> pendingView_;
    CUtTPtrVector<CC5CgrTransformNode*> transformStack_;
    float currentTransform_[16];
    int32_t hasInstances_ = 0;
    int32_t recordReference_ = 0;
    int32_t referenceUsed_ = 0;
    int32_t multiBodyPending_ = 0;
    int32_t multiBodyCount_ = 0;
    int64_t recordStart_ = 0;
    CC5ByteStream colorStream_;
};
