/*
 * Finds a document's containers by decoding three directory streams in turn and binding the result
 * to further streams by name. "GesToler" must be decoded first, since the other two need its byte
 * order and "Indexe" needs its bound; "Data" is then cut into records at the positions that
 * "Indexe" gives. The container table is built from both lists, and only then can directory
 * streams be matched to it. All results go into the shared container state, where names and inline
 * bytes point into the one "Data" buffer.
 */
#include "reader/storage/container_table.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "reader/storage/container_file.h"
#include "reader/util/byte_cursor.h"
#include "reader/util/byte_order.h"
#include "reader/util/cgr_exception.h"

namespace {

constexpr int64_t kUnit = 8;

std::string nameFromSecondCharacter(const std::string& name)
{
    return name.empty() ? std::string() : name.substr(1);
}

// An absent stream, index -1, gives no bytes; the decoders accept that and leave their results
// empty or zero.
std::vector<uint8_t> readDirectoryStream(const CC5DocumentFile& file, int index)
{
    std::vector<uint8_t> bytes;
    if (index >= 0)
        readFileStreamData(file, index, bytes);
    return bytes;
}

}  // namespace

int findSpecialStreams()
{
    CC5ContainerState& state = containerState();
    // Cleared first, so that a stream the new directory lacks does not keep an old index. When a
    // name occurs twice, the later entry wins.
    state.gesTolerStream = state.indexeStream = state.dataStream = state.previewStream = -1;
    const auto& entries = state.directory.entries;
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::string& name = entries[k].name;
        const int index = static_cast<int>(k);
        if (name == "GesToler")
            state.gesTolerStream = index;
        else if (name == "Indexe")
            state.indexeStream = index;
        else if (name == "Data")
            state.dataStream = index;
        else if (nameFromSecondCharacter(name) == "CATPreview" && entries[k].streamSize >= 1)
            state.previewStream = index;
    }
    return 0;
}

int decodeGesToler(const std::vector<uint8_t>& bytes, CC5GesTolerRecord& record)
{
    // A shorter record reads as if extended with zero bytes.
    uint8_t words[20] = {};
    std::copy(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), sizeof words), words);
    // The first word tells the byte order, and the flag must be set before documentByteOrder() is
    // asked. 1568 is 0x620: bytes 20 06 00 00 read as 1568 and clear the flag, while 00 00 06 20
    // read as 0x20060000 and set it. An empty stream reads as 0 and sets it too.
    setByteSwapFlag(loadInt32LittleEndian(words) != kGesTolerRecordSize ? 1 : 0);
    CUtByteCursor cursor(words, sizeof words);
    const CUtByteOrder order = documentByteOrder();
    record.recordSize = cursor.readInt32(order);
    cursor.seek(16);
    record.indexeBound = cursor.readInt32(order);
    return 0;
}

int decodeIndexeStream(const std::vector<uint8_t>& bytes, int32_t bound, std::vector<CC5IndexeEntry>& table)
{
    table.clear();
    const CUtByteOrder order = documentByteOrder();
    CUtByteCursor cursor(bytes);
    try {
        // The walk counts in units of 8 bytes: an entry of length 5 at unit 0 puts the next one at
        // unit 5, byte 40. With a bound of 11 the last unit at which an entry may start is 9. The
        // 64-bit arithmetic keeps bound - 1 from overflowing.
        for (int64_t unit = 0; unit < int64_t(bound) - 1;) {
            cursor.seek(unit * kUnit);
            CC5IndexeEntry entry;
            entry.length = cursor.readInt16(order);
            cursor.skip(2);
            entry.kind = cursor.readInt16(order);
            cursor.skip(14);
            entry.dataPosition = cursor.readInt32(order);
            cursor.skip(8);
            entry.trailingCount = cursor.readInt16(order);
            // A zero length would read the same entry for ever and a negative one would walk
            // backwards. The entry is added only after all its fields were read, so a truncated
            // one never enters the table.
            if (entry.length <= 0)
                break;
            table.push_back(entry);
            unit += entry.length;
        }
    } catch (const CC5CgrException&) {
        // A truncated entry ends the list.
    }
    return 0;
}

int decodeDataStream(std::vector<uint8_t> bytes, const std::vector<CC5IndexeEntry>& indexe,
                     std::vector<CC5DataRecord>& table)
{
    // Every "Indexe" entry gets a record, even an empty one, because buildContainerTable pairs the
    // two tables by index.
    table.assign(indexe.size(), CC5DataRecord());
    const auto stream = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    const int64_t size = static_cast<int64_t>(stream->size());
    const CUtByteOrder order = documentByteOrder();
    for (size_t i = 0; i < indexe.size(); ++i) {
        // Positions count from 1: position 1 is byte 0 and position 3 is byte 16. Position 0 gives
        // -8 and leaves the record empty. A record runs to the end of the stream, so its own
        // attribute count has to end the reading.
        const int64_t offset = (int64_t(indexe[i].dataPosition) - 1) * kUnit;
        table[i].order = order;
        if (offset >= 0 && offset <= size)
            table[i].bytes = CC5DataBytes(stream, offset, size - offset);
    }
    return 0;
}

// Walks the attributes from byte 16 on; their count is at byte 10. When the key is not found, size
// and value keep what the caller put there.
int getDataAttribute(const CC5DataRecord& entry, int key, int& size, CC5DataBytes& value)
{
    CUtByteCursor cursor(entry.bytes.begin(), static_cast<size_t>(entry.bytes.size()));
    try {
        cursor.skip(10);
        const int16_t count = cursor.readInt16(entry.order);
        cursor.skip(4);
        for (int16_t a = 0; a < count; ++a) {
            cursor.skip(2);
            const int16_t attributeKey = cursor.readInt16(entry.order);
            const int32_t length = cursor.readInt32(entry.order);
            if (length < 1)
                break;
            // The length counts 8-byte units including the attribute's own 8-byte head, so length
            // 3 means 16 bytes of value and length 1 an empty value.
            const int64_t valueSize = (int64_t(length) - 1) * kUnit;
            // Checked before the value is handed out, because part() does not test its range.
            cursor.require(valueSize);
            if (attributeKey == key) {
                value = entry.bytes.part(cursor.position(), valueSize);
                size = static_cast<int>(valueSize);
                return 0;
            }
            cursor.skip(valueSize);
        }
    } catch (const CC5CgrException&) {
        // A record that runs past "Data" has the attributes before that point.
    }
    return kNullId;
}

// Words are written without leading zeros, and stream names are compared with this exact text: the
// bytes 00 00 00 1a 00 00 0b 00 begin the text as "1a_b00".
int formatContainerId(const uint8_t id[16], std::string& text)
{
    text = formatInt("%x", static_cast<int>(loadUInt32BigEndian(id)));
    for (int w = 1; w < 4; ++w)
        text += formatInt("_%x", static_cast<int>(loadUInt32BigEndian(id + 4 * w)));
    return 0;
}

int readContainerTables()
{
    CC5ContainerState& state = containerState();
    // Emptied before the file is asked for, so a failure leaves no records of an earlier document.
    state.gesToler = CC5GesTolerRecord();
    freeIndexeTable();
    freeDataTable();
    const CC5DocumentFile* opened = documentFile();
    if (!opened)
        return kNullId;
    const CC5DocumentFile& file = *opened;
    // Without "GesToler" there is neither byte order nor bound; the tables stay empty and this
    // still counts as success.
    if (state.gesTolerStream < 0)
        return 0;
    decodeGesToler(readDirectoryStream(file, state.gesTolerStream), state.gesToler);
    decodeIndexeStream(readDirectoryStream(file, state.indexeStream), state.gesToler.indexeBound, state.indexeTable);
    decodeDataStream(readDirectoryStream(file, state.dataStream), state.indexeTable, state.dataTable);
    return 0;
}

int buildContainerTable()
{
    CC5ContainerState& state = containerState();
    state.containers.clear();
    for (size_t i = 0; i < state.indexeTable.size() && i < state.dataTable.size(); ++i) {
        if (state.indexeTable[i].kind != kIndexeContainerKind)
            continue;
        const CC5DataRecord& record = state.dataTable[i];
        int size = 0;
        CC5DataBytes id;
        // formatContainerId reads 16 bytes without a check, so a shorter id must be turned away
        // here.
        if (getDataAttribute(record, kAttributeId, size, id) == kNullId || size < 16)
            continue;  // a container without an id cannot be found
        CC5ContainerRecord container;
        formatContainerId(id.begin(), container.idText);
        // The result is not tested: a container without a name stays in the table with an empty
        // one.
        getDataAttribute(record, kAttributeName, size, container.nameValue);
        if (getDataAttribute(record, kAttributeInlineData, size, container.inlineData) == 0)
            container.inlineSize = size;
        state.containers.push_back(std::move(container));
    }
    return 0;
}

// Needs the container table already built, since it writes stream indexes into its records. For
// the id text "1a_b00_0_1", the stream of that name becomes indexStream and "Cont_1a_b00_0_1"
// becomes dataStream. If containers share an id, the first one takes the stream; if streams share
// a name, the last one stays bound.
int matchContainerStreams()
{
    CC5ContainerState& state = containerState();
    const auto& entries = state.directory.entries;
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::string& name = entries[k].name;
        for (CC5ContainerRecord& container : state.containers) {
            if (name == container.idText) {
                container.indexStream = static_cast<int32_t>(k);
                break;
            }
            if (name.size() == container.idText.size() + 5 && name.compare(0, 5, "Cont_") == 0 &&
                name.compare(5, std::string::npos, container.idText) == 0) {
                container.dataStream = static_cast<int32_t>(k);
                break;
            }
        }
    }
    return 0;
}

int freeIndexeTable()
{
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<CC5IndexeEntry>().swap(containerState().indexeTable);
    return 0;
}

int freeDataTable()
{
    // Containers share ownership of the "Data" buffer through their names and inline bytes, so it
    // can outlive this table.
    std::vector<CC5DataRecord>().swap(containerState().dataTable);
    return 0;
}

int64_t getHeldDataBytes()
{
    const CC5ContainerState& state = containerState();
    // Many records point into one buffer, so the set of buffer addresses counts it once. A null
    // address, from an empty run, adds 0.
    std::set<const std::vector<uint8_t>*> streams;
    for (const CC5DataRecord& record : state.dataTable)
        streams.insert(record.bytes.stream());
    for (const CC5ContainerRecord& container : state.containers) {
        streams.insert(container.nameValue.stream());
        streams.insert(container.inlineData.stream());
    }
    int64_t held = 0;
    for (const std::vector<uint8_t>* stream : streams)
        held += stream ? static_cast<int64_t>(stream->size()) : 0;
    return held;
}

int getContainerCount()
{
    return static_cast<int>(containerState().containers.size());
}

const CC5ContainerRecord* getContainerRecord(int c)
{
    const auto& containers = containerState().containers;
    if (c < 0 || static_cast<size_t>(c) >= containers.size())
        return nullptr;
    return &containers[static_cast<size_t>(c)];
}

int readContainerBytes(int c, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    const CC5ContainerRecord* container = getContainerRecord(c);
    if (!container)
        return 0;
    // A bound data stream takes precedence: if reading it fails, the result is 0 and the inline
    // bytes are not tried. documentFile() may open the file again here if it was released.
    if (container->dataStream != kNullId) {
        const CC5DocumentFile* file = documentFile();
        return file ? readFileStreamData(*file, container->dataStream, bytes) : 0;
    }
    if (container->inlineSize >= 1) {
        bytes = container->inlineData.copy();
        return container->inlineSize;
    }
    return 0;
}
