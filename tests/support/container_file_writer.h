#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Writers of small CATIA V5 container files for tests: a header, streams stored
// in one or more extents, the directory, and on top of it the "GesToler",
// "Indexe" and "Data" streams that bind containers to their bytes. Every field a
// test wants to break has an override.
namespace cv5test {

struct RawExtent {
    int32_t offset = 0;
    int32_t length = 0;
    int32_t orderFlag = 0;
};

struct FixtureStream {
    std::u16string name;           // written big-endian, followed by a zero unit
    bool terminateName = true;
    std::vector<uint8_t> bytes;
    // Lengths of the extents the bytes are cut into (one extent when empty). The
    // extents are laid in the file from the last to the first, so that gathering
    // in file order would give the wrong bytes.
    std::vector<int32_t> extentLengths;
    bool reversed = false;  // listed last to first, with the order flag set
    std::optional<int32_t> sizeOverride;
    std::optional<int32_t> nameLengthOverride;  // a shorter one cuts the written name
    std::vector<RawExtent> rawExtents;  // replace the computed extents when not empty
};

class ContainerFileWriter {
public:
    FixtureStream& addStream(const std::string& name, std::vector<uint8_t> bytes);
    FixtureStream& addStream(std::u16string name, std::vector<uint8_t> bytes);

    std::optional<int32_t> directoryOffsetOverride;
    std::optional<int32_t> directoryLengthOverride;
    int32_t preludeSkip = 0;      // the word n of the directory prelude
    bool writeEndMark = true;
    std::optional<size_t> truncateTo;  // cut the finished file to this size

    std::vector<uint8_t> build() const;
    void writeTo(const std::string& path) const;

private:
    std::vector<FixtureStream> streams_;
};

// Attribute keys of "Data" records.
constexpr int16_t kNameKey = 8321;
constexpr int16_t kIdKey = 247;
constexpr int16_t kInlineKey = 16380;

enum class ContainerPlacement { OwnStream, Inline, Both, Nowhere };

struct FixtureAttribute {
    int16_t key = 0;
    std::vector<uint8_t> value;            // padded with zeros to whole 8-byte units
    std::optional<int32_t> lengthOverride;  // in 8-byte units, header included
};

struct FixtureEntry {
    int16_t kind = 46;
    std::vector<FixtureAttribute> attributes;
    std::optional<int16_t> lengthOverride;  // in 8-byte units
    std::optional<int32_t> dataPositionOverride;
    int16_t trailingWords = 0;
};

// The id bytes of a container: four big-endian words.
std::vector<uint8_t> containerId(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
// "%x_%x_%x_%x" of those words.
std::string containerIdText(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

class ContainerDocumentWriter {
public:
    bool bigEndian = false;  // the byte order of "GesToler", "Indexe" and "Data"
    std::optional<int32_t> indexeBoundOverride;
    bool writeGesToler = true;
    bool writeIndexe = true;
    bool writeData = true;

    // A container with the name, the id words and the bytes, placed as asked.
    FixtureEntry& addContainer(const std::string& name, uint32_t idWord3, std::vector<uint8_t> bytes,
                               ContainerPlacement placement = ContainerPlacement::OwnStream);
    // An entry of any kind with the given attributes.
    FixtureEntry& addEntry(FixtureEntry entry);

    // Adds the bookkeeping streams and the containers' own streams to the file,
    // after any streams the file already has.
    void addTo(ContainerFileWriter& file) const;

private:
    struct OwnStream {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<FixtureEntry> entries_;
    std::vector<OwnStream> ownStreams_;
};

// A file in the test's temporary folder, removed when the object goes.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& name);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

// A folder of the test's own, removed with everything in it when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }
    // path()/relative, with the folders on the way made.
    std::string file(const std::string& relative) const;

private:
    std::string path_;
};

// Bytes 0, 1, 2, ... of the given count (wrapping at 251, so misplaced runs show).
std::vector<uint8_t> patternBytes(size_t count, uint8_t seed = 0);

}  // namespace cv5test
