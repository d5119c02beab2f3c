#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reader/cgr/cgr_document.h"
#include "tests/support/cgr_record_writer.h"

namespace cv5test {

// "Describe" bytes naming a release code in the given byte order.
std::vector<uint8_t> describeBytes(int releaseCode, bool bigEndian);

// A colour container around the records, read as a part's container of that
// release code; result holds what read gave.
struct ReadCgr {
    std::unique_ptr<CC5CgrDocument> document;
    int result = 0;
    const char* streamMessage() const;
};
ReadCgr readCgrRecords(const std::vector<uint8_t>& records, bool bigEndian = false, int releaseCode = 14,
                       const std::vector<uint8_t>& surfacic = {}, const std::vector<uint8_t>& colorRuns = {});

// A body of a part's tessellated scene: an open body of edges, or a part body
// of faces and edges (one triangle each face, one segment each edge).
struct CgrSceneBody {
    bool open = false;
    int faces = 0;
    int edges = 0;
    int edgeKind = 1;
};
std::vector<uint8_t> cgrSceneRecords(const std::vector<CgrSceneBody>& bodies, int releaseCode);

// The k-th face colour of cgrFaceRuns, and long-form face runs of the given
// lengths whose colours are numbered through.
Rgba cgrFaceColour(int k);
std::vector<uint8_t> cgrFaceRuns(const std::vector<int>& lengths);

// A part's colour container of that release code: the scene's records, the
// "SurfacicReps" bytes and face runs of the given lengths.
std::vector<uint8_t> cgrPartContainer(int releaseCode, const std::vector<CgrSceneBody>& bodies,
                                      const std::vector<uint8_t>& surfacic, const std::vector<int>& runLengths);

// The bytes of the "CATCGRCont" container of the document at path; empty when
// it has none. byteOrder, when given, takes the document's order (0 big-endian,
// 1 little-endian).
std::vector<uint8_t> colourContainerOf(const std::string& path, int* byteOrder = nullptr);

}  // namespace cv5test
