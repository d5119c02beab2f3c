/*
 * Builds colour containers in memory, reads them through CC5CgrDocument, and fetches such a
 * container from a document on disk. Scene bodies become record bytes and run lengths become
 * colour runs; cgrContainer packs both as named streams beside the describe bytes that give the
 * release. cgrPartContainer stops at the bytes, while readCgrRecords goes on to run the reader
 * over them.
 */
#include "tests/support/cgr_documents.h"

#include "reader/storage/container_state.h"
#include "reader/storage/logical_streams.h"

namespace cv5test {

std::vector<uint8_t> describeBytes(int releaseCode, bool bigEndian)
{
    // Releases 14, 15 and 16 have version bytes of their own and other codes stand for themselves.
    // Release 15 in little-endian order gives 1, 198 and seven zeros.
    const int version = releaseCode == 14 ? 118 : releaseCode == 15 ? 198 : releaseCode == 16 ? 42 : releaseCode;
    if (bigEndian)
        return {0, 0, 0, 0, static_cast<uint8_t>(version), 0, 0, 0, 0};
    return {1, static_cast<uint8_t>(version), 0, 0, 0, 0, 0, 0, 0};
}

const char* ReadCgr::streamMessage() const
{
    return document && document->getRecordStream() ? document->getRecordStream()->getMessage() : "";
}

ReadCgr readCgrRecords(const std::vector<uint8_t>& records, bool bigEndian, int releaseCode,
                       const std::vector<uint8_t>& surfacic, const std::vector<uint8_t>& colorRuns)
{
    CgrContainerSpec spec;
    spec.bigEndian = bigEndian;
    spec.describe = describeBytes(releaseCode, bigEndian);
    spec.records = records;
    spec.surfacic = surfacic;
    spec.colorRuns = colorRuns;
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    ReadCgr read;
    read.document = std::make_unique<CC5CgrDocument>(bytes.data(), static_cast<uint32_t>(bytes.size()), releaseCode,
                                                     bigEndian ? 0 : 1);
    read.result = read.document->read(0);
    return read;
}

std::vector<uint8_t> cgrSceneRecords(const std::vector<CgrSceneBody>& bodies, int releaseCode)
{
    const std::vector<Xyz> segment = {Xyz{0, 0, 0}, Xyz{1, 0, 0}};
    CgrRecordWriter w(false, releaseCode);
    for (const CgrSceneBody& b : bodies) {
        if (b.open) {
            // Of an open body only the edge count matters; its faces and edgeKind are not used.
            w.openBodyEdges(std::vector<std::vector<Xyz>>(static_cast<size_t>(b.edges), segment), {});
            continue;
        }
        CgrBodySpec body;
        body.vertices = {Xyz{1, 0, 0}, Xyz{0, 1, 0}, Xyz{0, 0, 1}};
        CgrFaceSpec face;
        face.contentByte = 0x41;
        face.triangles = {0, 1, 2};
        body.faces.assign(static_cast<size_t>(b.faces), face);
        body.edgeKind = b.edgeKind;
        CgrEdgeSpec edge;
        edge.points = segment;
        body.edges.assign(static_cast<size_t>(b.edges), edge);
        w.partBody(body);
    }
    return w.bytes;
}

Rgba cgrFaceColour(int k)
{
    // The second component fits a byte up to k = 25, where it is 250; colorRun keeps only the low
    // eight bits of anything larger.
    return {100 + k, 10 * k, 255 - k, 0};
}

std::vector<uint8_t> cgrFaceRuns(const std::vector<int>& lengths)
{
    std::vector<uint8_t> runs;
    // The number runs on from one run to the next: lengths 2 and 3 give colours 0, 1 and then 2,
    // 3, 4.
    int k = 0;
    for (int n : lengths) {
        std::vector<Rgba> colours;
        for (int i = 0; i < n; ++i)
            colours.push_back(cgrFaceColour(k++));
        const std::vector<uint8_t> run = colorRun(false, ColorForm::Long, ' ', colours);
        runs.insert(runs.end(), run.begin(), run.end());
        runs.insert(runs.end(), 3, 0);
    }
    return runs;
}

std::vector<uint8_t> cgrPartContainer(int releaseCode, const std::vector<CgrSceneBody>& bodies,
                                      const std::vector<uint8_t>& surfacic, const std::vector<int>& runLengths)
{
    CgrContainerSpec spec;
    spec.describe = describeBytes(releaseCode, false);
    spec.records = cgrSceneRecords(bodies, releaseCode);
    spec.surfacic = surfacic;
    spec.colorRuns = cgrFaceRuns(runLengths);
    return cgrContainer(spec);
}

std::vector<uint8_t> colourContainerOf(const std::string& path, int* byteOrder)
{
    std::vector<uint8_t> found;
    // When the document cannot be opened, the result is empty and byteOrder keeps its old value.
    if (openContainerStreams(path.c_str()) != 0)
        return found;
    if (byteOrder)
        *byteOrder = containerState().platformByte == 0 ? 0 : 1;
    for (int i = 0; i < getStreamCount(); ++i) {
        std::string name;
        std::vector<uint8_t> bytes;
        readNamedStream(i, name, bytes);
        // If several streams bear the name, the last one wins.
        if (name == "CATCGRCont")
            found = bytes;
    }
    closeContainerStreams();
    return found;
}

}  // namespace cv5test
