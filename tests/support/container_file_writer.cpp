/*
 * Assembles a container file in memory from added streams and can write it to disk. A document
 * writer collects entries, turns them into bookkeeping streams and hands these to the file writer,
 * so entries must be added before addTo() and streams before build(). Neither call changes the
 * writer it is made on, so a test can alter an override and build again. Header, directory and id
 * numbers are big-endian whatever the document's order, which applies just to the three
 * bookkeeping streams. Two guard objects supply temporary paths and remove them when they go.
 */
#include "tests/support/container_file_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace cv5test {

namespace {

void putBigEndian32(std::vector<uint8_t>& out, int32_t value)
{
    // The unsigned copy makes the shifts plain bit moves for negative values too: -2 is written as
    // FF FF FF FE.
    const auto v = static_cast<uint32_t>(value);
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void putZeros(std::vector<uint8_t>& out, size_t n)
{
    out.insert(out.end(), n, 0);
}

// Overwrites four bytes that must already exist, since indexing does not grow the vector.
void setBigEndian32(std::vector<uint8_t>& out, size_t at, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    out[at] = static_cast<uint8_t>(v >> 24);
    out[at + 1] = static_cast<uint8_t>(v >> 16);
    out[at + 2] = static_cast<uint8_t>(v >> 8);
    out[at + 3] = static_cast<uint8_t>(v);
}

std::u16string widen(const std::string& name)
{
    std::u16string wide;
    // Going through unsigned char prevents sign extension where char is signed: byte 0xE9 becomes
    // unit 0x00E9, not 0xFFE9.
    for (char c : name)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return wide;
}

// Numbers of the bookkeeping streams in the document's byte order.
class OrderedBytes {
public:
    explicit OrderedBytes(bool bigEndian) : bigEndian_(bigEndian) {}
    std::vector<uint8_t> bytes;

    void put16(int16_t value) { put(static_cast<uint16_t>(value), 2); }
    void put32(int32_t value) { put(static_cast<uint32_t>(value), 4); }
    void set16(size_t at, int16_t value) { set(at, static_cast<uint16_t>(value), 2); }
    void set32(size_t at, int32_t value) { set(at, static_cast<uint32_t>(value), 4); }
    void zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    // The outer remainder keeps an aligned buffer as it is: 10 bytes get 6 zeros, 16 bytes get
    // none rather than 8.
    void padToUnit() { zeros((8 - bytes.size() % 8) % 8); }

private:
    // Grows the buffer first, because set() writes only into bytes that are already there.
    void put(uint32_t v, int width)
    {
        bytes.resize(bytes.size() + width);
        set(bytes.size() - width, v, width);
    }
    void set(size_t at, uint32_t v, int width)
    {
        for (int k = 0; k < width; ++k) {
            // For the 16-bit value 0x0102 the shifts are 8 then 0 in big-endian order, giving 01
            // 02, and 0 then 8 otherwise, giving 02 01.
            const int shift = bigEndian_ ? 8 * (width - 1 - k) : 8 * k;
            bytes[at + k] = static_cast<uint8_t>(v >> shift);
        }
    }
    bool bigEndian_;
};

}  // namespace

FixtureStream& ContainerFileWriter::addStream(const std::string& name, std::vector<uint8_t> bytes)
{
    return addStream(widen(name), std::move(bytes));
}

// The returned reference lets a test set overrides on the stream, but it points into a vector: use
// it before adding the next stream, which may move the elements.
FixtureStream& ContainerFileWriter::addStream(std::u16string name, std::vector<uint8_t> bytes)
{
    FixtureStream stream;
    stream.name = std::move(name);
    stream.bytes = std::move(bytes);
    streams_.push_back(std::move(stream));
    return streams_.back();
}

// Lays the header with blank fields, then the stream bytes, then the directory that points back at
// them, and fills in the header once the directory's place and length are known.
std::vector<uint8_t> ContainerFileWriter::build() const
{
    std::vector<uint8_t> file;
    file.insert(file.end(), {'V', '5', '_', 'C', 'F', 'V', '2', 0});
    // Together with the 8 bytes before them these make a 72-byte header, so the first stream byte
    // lands at offset 72.
    putZeros(file, 64);  // directory offset and length, then reserved words

    // Stream bytes: the extents of each stream laid from the last to the first,
    // each followed by a filler byte, so that only the listed extents give the stream.
    std::vector<std::vector<RawExtent>> extents(streams_.size());
    for (size_t s = 0; s < streams_.size(); ++s) {
        const FixtureStream& stream = streams_[s];
        // Raw extents are listed as they stand and none of the stream's bytes are written, though
        // the directory still states their count unless the size is overridden.
        if (!stream.rawExtents.empty()) {
            extents[s] = stream.rawExtents;
            continue;
        }
        std::vector<int32_t> lengths = stream.extentLengths;
        // A stream without bytes gets no default extent, so its directory entry lists none.
        if (lengths.empty() && !stream.bytes.empty())
            lengths.push_back(static_cast<int32_t>(stream.bytes.size()));
        std::vector<size_t> starts;
        size_t at = 0;
        for (int32_t length : lengths) {
            starts.push_back(at);
            at += static_cast<size_t>(length);
        }
        // Stops a mistake in the test itself, such as lengths 4 and 5 for 10 bytes, before the
        // copy below relies on the sum.
        if (at != stream.bytes.size())
            throw std::logic_error("extent lengths do not add up to the stream's bytes");
        std::vector<RawExtent> laid(lengths.size());
        // With 10 bytes cut into 4 and 6 as the first stream, the second extent goes to offset 72,
        // its filler to 78, and the first extent to 79. The entries of laid still follow stream
        // order.
        for (size_t k = lengths.size(); k-- > 0;) {
            laid[k].offset = static_cast<int32_t>(file.size());
            laid[k].length = lengths[k];
            file.insert(file.end(), stream.bytes.begin() + starts[k], stream.bytes.begin() + starts[k] + lengths[k]);
            file.push_back(0xEE);
        }
        // Only the list is turned round; the bytes stay where they were laid. Extents A, B are
        // listed as B, A, and just the first one listed carries the flag.
        if (stream.reversed) {
            std::vector<RawExtent> listed(laid.rbegin(), laid.rend());
            if (!listed.empty())
                listed.front().orderFlag = 1;
            laid = listed;
        }
        extents[s] = laid;
    }

    const size_t directoryOffset = file.size();
    putZeros(file, 64);
    putBigEndian32(file, preludeSkip);
    // A negative skip is written as stated above but adds no padding of its own, leaving the eight
    // fixed zeros.
    putZeros(file, static_cast<size_t>(std::max(preludeSkip, 0)) + 8);
    for (size_t s = 0; s < streams_.size(); ++s) {
        const FixtureStream& stream = streams_[s];
        std::u16string name = stream.name;
        if (stream.terminateName)
            name.push_back(0);
        putZeros(file, 72);
        // The length counts bytes and includes the zero unit: "Data" has 4 units plus the
        // terminator, so 10.
        const int32_t nameLength = stream.nameLengthOverride.value_or(static_cast<int32_t>(2 * name.size()));
        putBigEndian32(file, nameLength);
        std::vector<uint8_t> nameBytes;
        for (char16_t unit : name) {
            nameBytes.push_back(static_cast<uint8_t>(unit >> 8));
            nameBytes.push_back(static_cast<uint8_t>(unit));
        }
        // A shorter stated length (an odd one too) is written as stated; a longer
        // or negative one is a lie the directory reader must catch.
        if (nameLength >= 0 && static_cast<size_t>(nameLength) < nameBytes.size())
            nameBytes.resize(static_cast<size_t>(nameLength));
        file.insert(file.end(), nameBytes.begin(), nameBytes.end());
        putZeros(file, 10);

        putZeros(file, 4);
        putBigEndian32(file, stream.sizeOverride.value_or(static_cast<int32_t>(stream.bytes.size())));
        putZeros(file, 64);
        // Each extent takes 20 bytes, with the offset at 4, the length at 8 and the order flag at
        // 16.
        for (const RawExtent& extent : extents[s]) {
            putZeros(file, 4);
            putBigEndian32(file, extent.offset);
            putBigEndian32(file, extent.length);
            putZeros(file, 4);
            putBigEndian32(file, extent.orderFlag);
        }
        putZeros(file, 8);
    }
    if (writeEndMark)
        file.insert(file.end(), {'C', 'B', '_', '_', 'E', 'N', 'D', 0});
    // Measured after the end mark, so the stated length includes its 8 bytes when it is written.
    const size_t directoryLength = file.size() - directoryOffset;
    // Real documents are never this small: pad so that size tests are deliberate.
    if (file.size() < 100)
        putZeros(file, 100 - file.size());

    // Offsets 8 and 12 are the first two words after the opening 8 bytes, left zero until now.
    setBigEndian32(file, 8, directoryOffsetOverride.value_or(static_cast<int32_t>(directoryOffset)));
    setBigEndian32(file, 12, directoryLengthOverride.value_or(static_cast<int32_t>(directoryLength)));
    // Cutting comes last, so the header still describes the whole file. A limit at or above the
    // file size changes nothing.
    if (truncateTo && *truncateTo < file.size())
        file.resize(*truncateTo);
    return file;
}

void ContainerFileWriter::writeTo(const std::string& path) const
{
    const std::vector<uint8_t> bytes = build();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // This also catches a file that could not be opened, since writing to such a stream leaves it
    // in a failed state.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> containerId(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    std::vector<uint8_t> id;
    for (uint32_t w : {a, b, c, d})
        putBigEndian32(id, static_cast<int32_t>(w));
    return id;
}

// The words are in lower-case hex without leading zeros, so 0, 0x6d0, 0x59772cd5, 1 give
// "0_6d0_59772cd5_1". Four words of 8 digits, three separators and the terminator need at most 36
// characters.
std::string containerIdText(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    char text[64];
    std::snprintf(text, sizeof text, "%x_%x_%x_%x", a, b, c, d);
    return text;
}

// The entry gets a name and an id attribute for every placement; with Nowhere it has nothing else,
// so the bytes are dropped. Set overrides through the returned reference before the next entry is
// added, as that may move the stored entries.
FixtureEntry& ContainerDocumentWriter::addContainer(const std::string& name, uint32_t idWord3,
                                                    std::vector<uint8_t> bytes, ContainerPlacement placement)
{
    const uint32_t words[4] = {0, 0x6d0, 0x59772cd5, idWord3};
    const std::string idText = containerIdText(words[0], words[1], words[2], words[3]);
    FixtureEntry entry;
    std::vector<uint8_t> nameValue(name.begin(), name.end());
    nameValue.push_back(0);
    entry.attributes.push_back({kNameKey, nameValue, std::nullopt});
    entry.attributes.push_back({kIdKey, containerId(words[0], words[1], words[2], words[3]), std::nullopt});
    // This attribute takes a copy, because the branch below moves the bytes away when both
    // placements are asked for.
    if (placement == ContainerPlacement::Inline || placement == ContainerPlacement::Both)
        entry.attributes.push_back({kInlineKey, bytes, std::nullopt});
    if (placement == ContainerPlacement::OwnStream || placement == ContainerPlacement::Both) {
        // The stream named by the id text holds the container's name list.
        std::vector<uint8_t> nameList;
        const std::string listed = "Cont_" + idText;
        for (int32_t w : {0, 0, 1, 0, 0})
            putBigEndian32(nameList, w);
        putZeros(nameList, 2);
        // The length is in bytes at two per character, without a terminator: for a last id word of
        // 1 the listed name has 21 characters, so 42 is written.
        putBigEndian32(nameList, static_cast<int32_t>(2 * listed.size()));
        for (char ch : listed) {
            nameList.push_back(0);
            nameList.push_back(static_cast<uint8_t>(ch));
        }
        ownStreams_.push_back({idText, nameList});
        // The container's bytes go under the same name that the list above spells out, which is
        // what ties the two streams together.
        ownStreams_.push_back({"Cont_" + idText, std::move(bytes)});
    }
    entries_.push_back(std::move(entry));
    return entries_.back();
}

FixtureEntry& ContainerDocumentWriter::addEntry(FixtureEntry entry)
{
    entries_.push_back(std::move(entry));
    return entries_.back();
}

void ContainerDocumentWriter::addTo(ContainerFileWriter& file) const
{
    // "Data": a record per entry, each a whole number of 8-byte units.
    OrderedBytes data(bigEndian);
    data.zeros(8);  // records start after a leading unit, as in real documents
    std::vector<int32_t> positions;
    for (const FixtureEntry& entry : entries_) {
        // Positions count 8-byte units from 1: the first record starts at byte 8, after the
        // leading unit, so its position is 2.
        positions.push_back(static_cast<int32_t>(data.bytes.size() / 8 + 1));
        data.zeros(10);
        data.put16(static_cast<int16_t>(entry.attributes.size()));
        data.zeros(4);
        for (const FixtureAttribute& attribute : entry.attributes) {
            // Rounds up to whole units, and the header adds one more: a 5-byte value takes 1 unit
            // and states 2, a 16-byte id takes 2 and states 3.
            const size_t valueUnits = (attribute.value.size() + 7) / 8;
            data.zeros(2);
            data.put16(attribute.key);
            data.put32(attribute.lengthOverride.value_or(static_cast<int32_t>(valueUnits + 1)));
            data.bytes.insert(data.bytes.end(), attribute.value.begin(), attribute.value.end());
            data.padToUnit();
        }
    }

    // "Indexe": 40 bytes and the trailing words per entry.
    OrderedBytes indexe(bigEndian);
    for (size_t e = 0; e < entries_.size(); ++e) {
        const FixtureEntry& entry = entries_[e];
        const size_t start = indexe.bytes.size();
        // One trailing word makes 44 bytes, rounded up to 6 units; none gives exactly 5.
        const int16_t units = static_cast<int16_t>((40 + 4 * entry.trailingWords + 7) / 8);
        indexe.put16(entry.lengthOverride.value_or(units));
        indexe.zeros(2);
        indexe.put16(entry.kind);
        indexe.zeros(14);
        // Entry e points at record e, so both loops must walk the entries in the same order.
        indexe.put32(entry.dataPositionOverride.value_or(positions[e]));
        indexe.zeros(8);
        indexe.put16(entry.trailingWords);
        indexe.zeros(6 + 4 * static_cast<size_t>(entry.trailingWords));
        // Sized by the computed units and not by the override, so a false length leaves the
        // following entries where they were.
        indexe.bytes.resize(start + 8 * static_cast<size_t>(units), 0);
    }

    // "GesToler": the record size in the writer's order and the bound of the walk.
    // Real documents store 1540 of its 1568 bytes.
    OrderedBytes gesToler(bigEndian);
    gesToler.zeros(1540);
    gesToler.set32(0, 1568);
    // One entry of 40 bytes fills units 1 to 5, so the bound is 6, one past the last.
    gesToler.set32(16, indexeBoundOverride.value_or(static_cast<int32_t>(indexe.bytes.size() / 8 + 1)));

    // Leaving a stream out does not alter the others: the bound still describes "Indexe" when that
    // stream is not written.
    if (writeGesToler)
        file.addStream("GesToler", gesToler.bytes);
    if (writeIndexe)
        file.addStream("Indexe", indexe.bytes);
    if (writeData)
        file.addStream("Data", data.bytes);
    for (const OwnStream& stream : ownStreams_)
        file.addStream(stream.name, stream.bytes);
}

// Makes a fresh folder but not the file, which the test creates at path(). An unset or empty
// TMPDIR falls back to /tmp.
TemporaryFile::TemporaryFile(const std::string& name)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/cv5-fixture-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, zero-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot make a temporary folder");
    folder_ = buffer.data();
    path_ = folder_ + "/" + name;
}

TemporaryFile::~TemporaryFile()
{
    // The file goes first because rmdir removes only an empty folder; a file that was never
    // created is no problem here.
    std::remove(path_.c_str());
    ::rmdir(folder_.c_str());
}

std::vector<uint8_t> patternBytes(size_t count, uint8_t seed)
{
    std::vector<uint8_t> bytes(count);
    // Since 251 does not divide 256, bytes 256 apart differ: with seed 0, index 0 holds 0 and
    // index 256 holds 5. The seed wraps as well, so 250 is followed by 0.
    for (size_t k = 0; k < count; ++k)
        bytes[k] = static_cast<uint8_t>((seed + k) % 251);
    return bytes;
}

}  // namespace cv5test

namespace cv5test {

TemporaryFolder::TemporaryFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/cv5-folder-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code error;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(path_, error);
}

std::string TemporaryFolder::file(const std::string& relative) const
{
    // The argument must be relative, as joining an absolute path would discard the temporary
    // folder.
    const std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::error_code error;
    // Makes the parent folders but not the file. A failure is not reported here and shows when the
    // test opens the path.
    std::filesystem::create_directories(full.parent_path(), error);
    return full.string();
}

}  // namespace cv5test
