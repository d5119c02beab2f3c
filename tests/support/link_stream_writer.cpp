/*
 * Builds the bytes of a link stream for tests: a fixed header, one entry per record, the tagged
 * ids and a closing marker. unfiltered() writes them in that order through the Bytes helper,
 * build() may cut the result short, and buildStored() expands what follows the header. The
 * override fields of a record replace computed lengths without changing the data, which allows
 * streams whose lengths disagree with their contents.
 */
#include "tests/support/link_stream_writer.h"

namespace cv5test {

namespace {

class Bytes {
public:
    explicit Bytes(bool bigEndian) : bigEndian_(bigEndian) {}

    Bytes& byte(uint8_t b)
    {
        data.push_back(b);
        return *this;
    }
    Bytes& int32(int32_t value)
    {
        // Shifting an unsigned copy keeps negative values well defined. 0x01020304 becomes 04 03
        // 02 01, or 01 02 03 04 when bigEndian_ is set.
        const uint32_t v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            byte(static_cast<uint8_t>(bigEndian_ ? v >> (24 - 8 * i) : v >> (8 * i)));
        return *this;
    }
    Bytes& uint16(uint16_t value)  // lengths are kept as stored: little-endian
    {
        return byte(static_cast<uint8_t>(value)).byte(static_cast<uint8_t>(value >> 8));
    }
    Bytes& text(const std::string& characters)
    {
        data.insert(data.end(), characters.begin(), characters.end());
        return *this;
    }
    Bytes& counted(const std::string& characters)
    {
        // The length takes one byte, so the text may have at most 255 characters.
        return byte(static_cast<uint8_t>(characters.size())).text(characters);
    }
    Bytes& zeros(size_t n)
    {
        data.insert(data.end(), n, 0);
        return *this;
    }

    std::vector<uint8_t> data;

private:
    bool bigEndian_;
};

void writeHeader(Bytes& w, bool bigEndian)
{
    w.byte(bigEndian ? 'U' : 'N');
    for (const char* text : {"DASSAULT-SYSTEMES", "CATIA", "041803"})
        w.int32(static_cast<int32_t>(std::string(text).size())).text(text);
    w.int32(80).zeros(80);
    w.zeros(1).byte(0x34).counted("CATDocumentProperty");
    w.zeros(18).counted("CATSymbolProperty");
    w.zeros(13).counted("CATOctetArray");
}

// The bytes from the storage kind to the end of the stored path.
std::vector<uint8_t> pathBlock(const LinkRecordFixture& record, bool bigEndian)
{
    Bytes w(bigEndian);
    w.counted(record.storageKind);
    const uint16_t length =
        record.pathLengthOverride.value_or(static_cast<uint16_t>(record.storedPath.size()));
    if (record.storageKind == "CATWin") {
        // This kind has a one-byte length ahead of the 0x4D value and does not use
        // pathLengthOverride.
        w.byte(static_cast<uint8_t>(record.storedPath.size())).uint16(0x4D).text(record.storedPath);
        return w.data;
    }
    // Without the two names the value before them is the path's length.
    if (record.storageKind == "DocId" && record.docIdNames)
        w.uint16(0x5D).byte(1).counted(record.storageName).counted(record.typeText);
    w.uint16(length).text(record.storedPath);
    return w.data;
}

void writeRecord(Bytes& w, const LinkRecordFixture& record, bool last, bool bigEndian)
{
    // The block is built first because its size goes into two values ahead of it. Kind DocId
    // without names and a 10-character path give 1 + 5 + 2 + 10 = 18 bytes, so 48 and 18 are
    // written unless overridden.
    const std::vector<uint8_t> block = pathBlock(record, bigEndian);
    w.byte(0xE0).byte(3).int32(0).byte(0x22);
    w.int32(record.headValue.value_or(static_cast<int32_t>(block.size()) + 30));
    if (record.selector == 1)
        w.byte(1).byte(0x6F).zeros(4);
    else if (record.selector == 17)
        w.byte(0x11).byte(3).zeros(6).byte(0x24).byte(0xB0).zeros(6).byte(0x24).byte(0x8A).zeros(4);
    else
        w.byte(record.selector);
    w.counted(record.documentName);
    w.int32(record.blockLengthOverride.value_or(static_cast<int32_t>(block.size())));
    w.data.insert(w.data.end(), block.begin(), block.end());
    if (record.tailMark)
        w.byte(0x9F);
    w.byte(0x22).int32(0).byte(0x22).int32(0).byte(0x23).int32(3).byte(0x21).uint16(1).byte(0x21).uint16(0);
    w.byte(0x9F);
    // Stands between records only; the ids or the closing marker follow the last record directly.
    if (!last)
        w.byte(0xE0).byte(2).int32(0).byte(0x22).int32(2);
}

}  // namespace

LinkStreamWriter::LinkStreamWriter(const std::string& documentPath)
{
    // The document's own record goes in first, so those from addRecord follow it in the stream.
    LinkRecordFixture own;
    own.storedPath = documentPath;
    own.documentName = "GenericLocate";
    own.selector = 1;
    own.typeText = "CATProduct";
    records_.push_back(own);
}

LinkRecordFixture& LinkStreamWriter::addRecord(LinkRecordFixture record)
{
    records_.push_back(std::move(record));
    return records_.back();
}

LinkStreamWriter& LinkStreamWriter::addId(int32_t id, uint8_t tag)
{
    ids_.emplace_back(tag, id);
    return *this;
}

size_t LinkStreamWriter::headerSize() const
{
    Bytes w(bigEndian);
    writeHeader(w, bigEndian);
    return w.data.size();
}

std::vector<uint8_t> LinkStreamWriter::unfiltered() const
{
    Bytes w(bigEndian);
    writeHeader(w, bigEndian);
    for (size_t i = 0; i < records_.size(); ++i)
        writeRecord(w, records_[i], i + 1 == records_.size(), bigEndian);
    for (const auto& id : ids_)
        w.byte(id.first).int32(id.second);
    w.byte(0x9F).byte(0x36).counted("FINJPL  ");
    return w.data;
}

std::vector<uint8_t> LinkStreamWriter::build() const
{
    std::vector<uint8_t> bytes = unfiltered();
    if (truncateTo && *truncateTo < bytes.size())
        bytes.resize(*truncateTo);
    return bytes;
}

std::vector<uint8_t> LinkStreamWriter::buildStored() const
{
    // The cut is made before the expansion, so truncateTo counts unexpanded bytes. With the
    // 210-byte header, a cut to 220 gives 210 + 10 * 3 = 240 stored bytes.
    const std::vector<uint8_t> bytes = build();
    // A cut inside the header leaves fewer bytes than headerSize(), and the copy below must not
    // run past them.
    const size_t header = std::min(headerSize(), bytes.size());
    std::vector<uint8_t> stored(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header));
    for (size_t i = header; i < bytes.size(); ++i) {
        stored.push_back(';');
        stored.push_back(0x01);
        stored.push_back(bytes[i]);
    }
    return stored;
}

}  // namespace cv5test
