#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "reader/entities/c5_part_entity.h"
#include "tests/support/cgr_documents.h"
#include "tests/support/container_file_writer.h"

using namespace cv5test;

namespace {

std::vector<uint8_t> oneBody()
{
    CgrBodySpec body;
    body.vertices = {Xyz{1, 2, 3}};
    CgrRecordWriter w(false);
    w.partBody(body);
    return w.bytes;
}

TEST(CgrDocument, DescribeNamesTheReleaseAndTheRecords)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> describe;
        bool withDescribe;
        int givenCode;
        int release;
        int result;
        int bodies;
    };
    const std::vector<Case> cases = {
        {"little-endian, code in byte 1", {1, 118}, true, 14, 14, 1, 1},
        {"big-endian, code in byte 4", {0, 0, 0, 0, 198}, true, 14, 15, 1, 1},
        {"release 16 from a whole file's unknown version", {1, 42}, true, -1, 16, 1, 1},
        {"a release this reader does not read", {1, 86}, true, 14, 86, -1, 0},
        {"the code byte outside the stream", {0, 0, 0}, true, 14, 14, -1, 0},
        // Without it the list of names, which also holds "Describe", is read: zeros, release 12.
        {"no Describe", {}, false, 14, 12, -1, 0},
    };
    for (const Case& c : cases) {
        CgrContainerSpec spec;
        spec.describe = c.describe;
        spec.withDescribe = c.withDescribe;
        spec.records = oneBody();
        const std::vector<uint8_t> bytes = cgrContainer(spec);
        CC5CgrDocument document(bytes.data(), static_cast<uint32_t>(bytes.size()), c.givenCode, 1);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(document.getRelease(), c.release);
        EXPECT_EQ(document.read(0), c.result);
        EXPECT_EQ(document.getPartBodyCount(), c.bodies);
        if (c.result != 1) {
            EXPECT_STREQ(document.getMessage(), "Release Not Supported:-");
        }
    }
}

TEST(CgrDocument, ReleasesBelowNineHaveNoRecords)
{
    const std::vector<uint8_t> bytes = cgrContainer({});
    CC5CgrDocument document(bytes.data(), static_cast<uint32_t>(bytes.size()), 8, 1);
    EXPECT_FALSE(document.hasRecordStream());
    EXPECT_EQ(document.read(0), 1);
    EXPECT_STREQ(document.getMessage(), "");
    EXPECT_EQ(document.getPartBody(0), nullptr);
}

// A whole file whose version is not known and whose "Describe" cannot name
// the release keeps the code -1: it has no records to read, and its read
// fails as that of a release this reader does not describe, where a part's
// container of a release below 9 (whose colours need no records) is read.
TEST(CgrDocument, ADocumentWhoseReleaseStaysUnknownIsNotRead)
{
    struct Case {
        const char* name;
        int givenCode;
        bool withDescribe;
        std::vector<uint8_t> describe;
        int result;
    };
    const std::vector<Case> cases = {
        {"no Describe", -1, false, {}, -1},
        {"Describe in a byte order neither 0 nor 1", -1, true, {2, 42, 0, 0, 42}, -1},
        {"a part's container of release 8", 8, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CgrContainerSpec spec;
        spec.withDescribe = c.withDescribe;
        spec.withDescribeNames = false;
        spec.describe = c.describe;
        spec.records = oneBody();
        const std::vector<uint8_t> bytes = cgrContainer(spec);
        CC5CgrDocument document(bytes.data(), static_cast<uint32_t>(bytes.size()), c.givenCode, 1);
        EXPECT_EQ(document.getRelease(), c.givenCode);
        EXPECT_FALSE(document.hasRecordStream());
        EXPECT_EQ(document.read(1), c.result);
        EXPECT_STREQ(document.getMessage(), c.result == 1 ? "" : "Release Not Supported:-");
        EXPECT_EQ(document.getPartBodyCount(), 0);
    }

    // Read as a whole file, such a document is not answered as loaded.
    CgrContainerSpec spec;
    spec.withDescribe = false;
    spec.withDescribeNames = false;
    spec.records = oneBody();
    spec.sceneGraph = {0};
    spec.orderAndVersion = std::array<uint8_t, 2>{1, 77};
    TemporaryFile file("Version77.cgr");
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    std::ofstream(file.path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    CC5PartEntity document(file.path().c_str());
    CC5CgrDocument* cgr = nullptr;
    EXPECT_EQ(document.getCgrDocument(cgr), -1);
    ASSERT_NE(cgr, nullptr);
    EXPECT_EQ(cgr->getRelease(), -1);
    EXPECT_EQ(cgr->getReadMode(), 1);
}

TEST(CgrDocument, DirectorySearches)
{
    CgrContainerSpec spec;
    spec.mainDataStreams = 4;
    spec.surfacic = {1, 2, 3};
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    CC5CgrDocument document(bytes.data(), static_cast<uint32_t>(bytes.size()), 14, 1);
    // Root, DescribeNames, four MainDataStream, SurfacicReps, Describe.
    EXPECT_EQ(document.getDirectoryCount(), 8);
    EXPECT_EQ(document.findStreamByName("Root"), -1);  // entry 0 is never found
    EXPECT_EQ(document.findStreamByName("Describe"), 7);
    EXPECT_EQ(document.findThirdStreamByName("MainDataStream"), 4);
    EXPECT_EQ(document.findThirdStreamByName("SurfacicReps"), -1);
    EXPECT_EQ(document.findStreamAfterName("MainDataStream", 1), 7);
    EXPECT_EQ(document.findStreamAfterName("MainDataStream", 2), 8);
    EXPECT_EQ(document.findStreamAfterName("Nothing", 1), 0);
    int flag = 0;
    EXPECT_EQ(document.hasAnnotationStreams(flag), 0);
    std::vector<uint8_t> data;
    EXPECT_EQ(document.getStreamData(6, data), 4);
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3, 0}));
    EXPECT_EQ(document.getStreamData(99, data), 0);
}

TEST(CgrDocument, ARefusedDirectoryGivesNoRecords)
{
    CgrContainerSpec spec;
    spec.records = oneBody();
    std::vector<uint8_t> bytes = cgrContainer(spec);
    bytes.resize(bytes.size() - 40);  // the end mark and the last entry are cut
    CC5CgrDocument document(bytes.data(), static_cast<uint32_t>(bytes.size()), 14, 1);
    EXPECT_EQ(document.getDirectoryCount(), 0);
    EXPECT_EQ(document.read(0), -1);
    EXPECT_STREQ(document.getMessage(), "Release Not Supported:-");
}

}  // namespace

namespace {

// A whole file whose header names no known version is read as a container,
// and "Describe" gives its release.
TEST(CgrDocument, AWholeFileOfAnUnknownVersionTakesItsReleaseFromDescribe)
{
    CgrRecordWriter w(false, 16);
    CgrBodySpec body;
    body.vertices = {Xyz{1, 2, 3}};
    w.partBody(body);
    CgrContainerSpec spec;
    spec.describe = {1, 42};
    spec.records = w.bytes;
    spec.sceneGraph = {0};
    spec.orderAndVersion = std::array<uint8_t, 2>{1, 42};
    TemporaryFile file("Version42.cgr");
    const std::vector<uint8_t> bytes = cgrContainer(spec);
    std::ofstream(file.path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    CC5PartEntity document(file.path().c_str());
    CC5CgrDocument* cgr = nullptr;
    ASSERT_EQ(document.getCgrDocument(cgr), 1);
    EXPECT_EQ(cgr->getRelease(), 16);
    EXPECT_EQ(cgr->getReadMode(), 1);
    EXPECT_EQ(cgr->getPartBodyCount(), 1);
}

}  // namespace

namespace {

// A whole file of release 10 names its version at 65 of the container header,
// yet its compact layout is the byte at 101 (little-endian) as in a flat file.
TEST(CgrDocument, AWholeFileOfRelease10TakesItsLayoutFromByte101)
{
    for (int layoutByte : {56, 250}) {
        CgrContainerSpec spec;
        spec.describe = {1, 56};
        spec.sceneGraph = {0};
        spec.orderAndVersion = std::array<uint8_t, 2>{1, 56};
        std::vector<uint8_t> bytes = cgrContainer(spec);
        ASSERT_EQ(bytes[0], 'V');
        bytes[101] = static_cast<uint8_t>(layoutByte);
        TemporaryFile file("Release10.cgr");
        std::ofstream(file.path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        CC5PartEntity document(file.path().c_str());
        CC5CgrDocument* cgr = nullptr;
        document.getCgrDocument(cgr);
        ASSERT_NE(cgr, nullptr) << layoutByte;
        EXPECT_EQ(cgr->getRelease(), 10);
        EXPECT_EQ(cgr->hasCompactLayout(), layoutByte == 56 ? 1 : 0);
        EXPECT_EQ(cgr->getReadMode(), 1);
    }
}

}  // namespace
