#include "tests/support/cgr_documents.h"

#include "reader/storage/container_state.h"
#include "reader/storage/logical_streams.h"

namespace cv5test {

std::vector<uint8_t> describeBytes(int releaseCode, bool bigEndian)
{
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

std::vector<uint8_t> colourContainerOf(const std::string& path, int* byteOrder)
{
    std::vector<uint8_t> found;
    if (openContainerStreams(path.c_str()) != 0)
        return found;
    if (byteOrder)
        *byteOrder = containerState().platformByte == 0 ? 0 : 1;
    for (int i = 0; i < getStreamCount(); ++i) {
        std::string name;
        std::vector<uint8_t> bytes;
        readNamedStream(i, name, bytes);
        if (name == "CATCGRCont")
            found = bytes;
    }
    closeContainerStreams();
    return found;
}

}  // namespace cv5test
