#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Writer of the link records of a "_CATDocumentProperty" stream for tests:
// the header texts, one record per linked document (the first describes the
// document itself), each with its name record, storage kind and stored path,
// then the id records. Every length a test wants to break has an override.
namespace cv5test {

struct LinkRecordFixture {
    std::string storedPath;
    std::string storageKind = "DocId";
    std::string storageName = "File";  // a DocId record without one omits both texts
    bool docIdNames = true;
    std::string typeText = "CATPart";
    std::string documentName = "CATIA";  // 5, 6, 7 or 13 characters are found
    // The byte after the head: 17 (22 bytes follow) or 1 (6 bytes follow).
    uint8_t selector = 17;
    std::optional<int32_t> headValue;           // the head's value (the block size when unset)
    std::optional<int32_t> blockLengthOverride;
    std::optional<uint16_t> pathLengthOverride;
    bool tailMark = true;  // the 0x9F that opens the tail
};

class LinkStreamWriter {
public:
    // The first record, describing the document itself.
    explicit LinkStreamWriter(const std::string& documentPath = "C:\\proj\\asm.CATProduct");

    LinkRecordFixture& addRecord(LinkRecordFixture record);
    // An id record: a tag byte ('$') and an int32.
    LinkStreamWriter& addId(int32_t id, uint8_t tag = '$');

    bool bigEndian = false;  // the first byte 'U' and int32 values big-endian
    std::optional<size_t> truncateTo;

    // The records as the link table reads them.
    std::vector<uint8_t> build() const;
    // The stream as stored: ';' 0x01 before every byte after the header.
    std::vector<uint8_t> buildStored() const;

    LinkRecordFixture& own() { return records_.front(); }

private:
    size_t headerSize() const;
    std::vector<uint8_t> unfiltered() const;

    std::vector<LinkRecordFixture> records_;
    std::vector<std::pair<uint8_t, int32_t>> ids_;
};

}  // namespace cv5test
