#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/cgm_stream_writer.h"
#include "tests/support/container_file_writer.h"

namespace cv5test {

struct ContainerFixture {
    std::string name;
    std::vector<uint8_t> bytes;
    ContainerPlacement placement = ContainerPlacement::OwnStream;
};

struct DirectoryStreamFixture {
    std::u16string name;
    std::vector<uint8_t> bytes;
};

// A document file with the containers in table order, and directory streams of
// its own written before them.
inline std::unique_ptr<TemporaryFile> writeDocument(const std::string& fileName,
                                                    const std::vector<ContainerFixture>& containers,
                                                    const std::vector<DirectoryStreamFixture>& streams = {})
{
    ContainerFileWriter file;
    for (const DirectoryStreamFixture& stream : streams)
        file.addStream(stream.name, stream.bytes);
    ContainerDocumentWriter document;
    uint32_t id = 0x100;
    for (const ContainerFixture& container : containers)
        document.addContainer(container.name, id++, container.bytes, container.placement);
    document.addTo(file);
    auto temporary = std::make_unique<TemporaryFile>(fileName);
    file.writeTo(temporary->path());
    return temporary;
}

// A "CGMGeom" stream of the release tag with one group over one point body.
inline std::vector<uint8_t> geometryStream(const std::string& tag = "  V5R14-HCN:012004", bool newerLayout = true)
{
    CgmStreamWriter writer;
    writer.releaseTag = tag;
    writer.newerLayout = newerLayout;
    writer.addRecord(500, 1, writer.payload().refs({2}).int32(0).byte(0));
    writer.addRecord(524, 2, writer.payload().refs({}).int16(0));
    return writer.build();
}

// A "CATProdCont" stream whose byte 4 names the release.
inline std::vector<uint8_t> productStream(uint8_t byte4)
{
    std::vector<uint8_t> bytes(16, 0);
    bytes[4] = byte4;
    return bytes;
}

}  // namespace cv5test
