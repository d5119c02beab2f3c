#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Writers of tessellated record streams of releases 14 to 16 and of the
// part colour containers around them, byte by byte as the readers take them.
namespace cv5test {

using Rgba = std::array<int, 4>;
using Xyz = std::array<float, 3>;

// A face of a part body: the content byte K says which counts follow.
struct CgrFaceSpec {
    int contentByte = 0x47;  // triangles, strips and fans
    std::vector<uint32_t> triangles;  // three per triangle
    std::vector<uint16_t> stripLengths;
    std::vector<uint32_t> stripIndices;
    std::vector<uint16_t> fanLengths;
    std::vector<uint32_t> fanIndices;
    Rgba color = {10, 20, 30, 255};
    std::optional<int32_t> triangleCountOverride;
};

struct CgrEdgeSpec {
    int form = 3;  // 3 points kept; 2 vertex references skipped
    std::vector<Xyz> points;
    int32_t references = 0;  // form 2
};

struct CgrPointSpec {
    int kind = 1;
    Xyz xyz = {0, 0, 0};
};

// A form-1 (surface) part body.
struct CgrBodySpec {
    std::vector<Xyz> vertices;
    int vertexMode = 1;  // 1 plain, 0 coded, 2 coded after 8 bytes per vertex
    std::vector<uint8_t> vertexCodes;  // coded modes: 2 bits per vertex, lowest first
    int32_t normals = 0;
    int g = 0;
    int h = 0;
    std::vector<std::pair<int, CgrFaceSpec>> discardedFaces;  // (flag, face)
    std::vector<CgrFaceSpec> faces;
    int edgeKind = 0;
    std::vector<CgrEdgeSpec> edges;
    std::vector<CgrPointSpec> points;
    std::optional<int32_t> vertexCountOverride;
};

struct CgrHeaderSpec {
    int32_t idA = 11;
    int32_t idB = 12;
    int32_t idC = 13;
    std::array<uint8_t, 4> hdr = {'1', 1, 0, 0};  // the 'b' form's bytes in place of idA
    int viewFlag = 0;
};

struct CgrViewSpec {
    float firstValue = 1.5f;
    bool block = false;
    int blockEnd = 0;  // the signed byte that ends the optional block
    int last = 0;
};

// A part body of releases 12 and 13 ('g'): its sections are driven by counts.
struct CgrOlderBodySpec {
    std::vector<Xyz> vertices;
    bool plainVertices = true;
    std::vector<CgrFaceSpec> faces;  // strip and fan lengths as in CgrFaceSpec
    int edgeModeByte = 2;            // the edge mode is this byte, + 2 in a whole file
    std::vector<CgrEdgeSpec> edges;  // form 3 edges with their points
    std::vector<CgrPointSpec> points;  // read from a part's container only
    std::vector<CgrPointSpec> morePoints;
    int faceMark = 'P';
    bool endAfterZeroKinds = false;  // releases 9 and 10: kind bytes 0 and 0 end the body
    std::optional<int32_t> lengthOverride;  // the complemented length, else the record's end
};

class CgrRecordWriter {
public:
    explicit CgrRecordWriter(bool bigEndian, int releaseCode = 14) : big_(bigEndian), release_(releaseCode) {}

    std::vector<uint8_t> bytes;

    // Values in the stream's order.
    void u8(int v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void i16(int16_t v);
    void i32(int32_t v);
    void f32(float v);
    void esc(int32_t v);
    void w16(uint16_t v);  // the opposite order
    void rgba(const Rgba& c);
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    void index(int width, uint32_t v);
    void length(int width, uint16_t v);

    void header(char form, const CgrHeaderSpec& spec, int32_t recordValue = 0);
    void viewRecord(const CgrViewSpec& view = {});
    void face(const CgrFaceSpec& face, int width);
    void edge(const CgrEdgeSpec& edge, int32_t vertexCount);
    void vertices(const CgrBodySpec& body);

    // Records.
    void partBody(const CgrBodySpec& body, const CgrHeaderSpec& header = {});
    // A form-2 body: the bytes after the form byte and the 5 skipped bytes.
    void formTwoBody(const std::vector<uint8_t>& layout, const CgrHeaderSpec& header = {});
    void viewOnly(int tag, const CgrHeaderSpec& header, const CgrViewSpec& view = {});
    // 'b': the transform node (16 floats row-major, written by columns), the
    // multi-body marker (the header's bytes say which), then the reference part.
    void beginB(const CgrHeaderSpec& header = {});
    void transform(const std::array<float, 16>& matrix, int32_t count);
    void marker(int32_t value);
    void reference(int k);      // b2 = 1, k, m = 0
    void referenceThen(int k);  // b2 = 1, k; the next record's tag is m
    void noReference();
    struct OpenItem {
        char kind = 'T';
        std::vector<Xyz> points;
        Rgba color = {1, 2, 3, 4};
        std::vector<uint32_t> triangles;  // 'P'
        std::array<int, 4> itemBytes = {1, -2, 3, -4};  // 'V'
    };
    // 'd' with its items; the length field ends the record at its last byte
    // unless an offset is given.
    void openBodyItems(const std::vector<OpenItem>& items, const CgrHeaderSpec& header = {},
                       std::optional<int32_t> lengthOverride = std::nullopt);
    void openBodyEdges(const std::vector<std::vector<Xyz>>& edges, const std::vector<CgrPointSpec>& points,
                       const CgrHeaderSpec& header = {});
    void skipRecord(int n, const std::vector<uint8_t>& skipped = {});
    // Releases 12 and 13.
    void olderPartBody(const CgrOlderBodySpec& body, int readMode, const CgrHeaderSpec& header = {});
    void olderFace(const CgrFaceSpec& face, int width, int mark);
    void olderMove(char tag, int32_t n, size_t filler = 0);  // 'a', 'q', 's', 't'
    // 'b' of releases 12 and 13 (an int32 leads), to be followed by transform()
    // or marker() and reference() or noReference().
    void olderBeginB(const CgrHeaderSpec& header = {});
    void olderOpenEdges(const std::vector<std::vector<Xyz>>& edges, const std::vector<CgrPointSpec>& points);
    void olderPlacement();  // 'p' with its matrix
    // 'd' with an 'R' item, a 'T' item per point, a 'V' item per byte quartet, then a 'U' item.
    void olderItems(const std::vector<CgrPointSpec>& points, const std::vector<std::array<int, 4>>& values = {},
                    const CgrHeaderSpec& header = {});
    // Releases 9 to 11: a part body whose edge mode is 2 in a part's container
    // and 3 in a whole file, in the compact layout or not.
    void oldestPartBody(const CgrOlderBodySpec& body, int releaseCode, int readMode, bool compact);
    // Releases 9 to 11: a 'd' record with one item: 'T' (the item's first
    // point), 'P' (a face of the item's points and triangles), 'V' (the item's
    // bytes), 'U' (to the record end) or any other byte.
    void oldestItem(const OpenItem& item);
    void placement(bool withMatrix, const CgrHeaderSpec& header = {});

    // "SurfacicReps" items.
    // Id records: the tag, a short of -1 (no bytes follow) and 41 bytes; the
    // tag's first stored byte must not be 'R', 'T', 0x60 or 0xFF.
    void surfacicIds(const std::vector<int32_t>& tags);
    // One item of a body record per edge of its part body: the lead byte, an
    // int, a short m (m bytes follow unless m is -1); an item led by 0x60 ends
    // with two escaped ints when the edge's kind is not 0, else with 6 bytes.
    struct SurfacicEdge {
        int lead = 0x60;
        int edgeKind = 1;
        int16_t m = -1;
    };
    void surfacicBodyRecord(const std::vector<SurfacicEdge>& edges);
    // Point items: 'T', an int of 0, two bytes.
    void surfacicPointItems(int n);
    // A header: 0xFF and an int (an escaped int), the header code, 6 bytes,
    // then the number of groups to skip after each run's last tag.
    void surfacicHeader(int32_t skipN, int16_t code = 4059);
    // The groups skipped: a signed byte k, then 6k + 8 bytes each (none when
    // that is below 0).
    void surfacicGroups(const std::vector<int>& ks);

private:
    void put(uint32_t v, int width, bool big);
    // A 'P' or 'V' item's id, a short and the floats 0 to 9.
    void itemHead(int32_t id);
    // The bytes of a 'V' item after its floats: a byte, an int, the kept bytes.
    void keptItemBytes(const std::array<int, 4>& kept);
    // The polylines of an open body's edges, each tagged and coloured alike.
    void polylineEdges(const std::vector<std::vector<Xyz>>& edges, int32_t tag, const Rgba& color);
    // A free point as the open-body and older part-body lists hold it.
    void point(const CgrPointSpec& p);
    void pointList(const std::vector<CgrPointSpec>& points);
    bool big_;
    int release_;
};

int cgrIndexWidth(int64_t vertexCount);

// Colour runs as they stand in a part's colour container.
enum class ColorForm { Short, Long };
std::vector<uint8_t> colorRun(bool bigEndian, ColorForm form, int classByte, const std::vector<Rgba>& colors);

// "SurfacicReps" of releases 14 and 15: id records of the given tags.
std::vector<uint8_t> surfacicReps(bool bigEndian, const std::vector<int32_t>& tags);

// A colour container: names and streams as CATIA lays them, "Describe" holding
// the release last, three "MainDataStream" streams (the third holds the records),
// "SurfacicReps", and further bytes after them (colour runs).
struct CgrContainerSpec {
    bool bigEndian = false;
    std::vector<uint8_t> describe = {1, 118, 0, 0, 0, 0, 0, 0, 0};
    bool withDescribe = true;
    bool withDescribeNames = true;  // the list of names, whose name also holds "Describe"
    std::vector<uint8_t> records;
    int mainDataStreams = 3;
    std::vector<uint8_t> surfacic;
    std::vector<uint8_t> colorRuns;
    std::vector<uint8_t> sceneGraph;  // release 12: records from offset 5
    // Bytes 64 and 65 of the container header: a whole file's byte order and
    // version byte (118 for release 14), as CATIA copies them from "Describe".
    std::optional<std::array<uint8_t, 2>> orderAndVersion;
};
std::vector<uint8_t> cgrContainer(const CgrContainerSpec& spec);

// A flat document of releases 9 to 11: a header (with the version byte of
// release 10 at 101 or 104) up to the start offset, then the records.
std::vector<uint8_t> flatCgrDocument(int releaseCode, bool bigEndian, int versionByte,
                                     const std::vector<uint8_t>& records);

// A release-10 colour container whose one part body is one triangle: its
// three vertices (0, 0, 0), (1, 0, 0) and (0, 1, 0).
std::vector<uint8_t> oneTriangleColourContainer();

}  // namespace cv5test
