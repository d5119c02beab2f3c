/*
 * Decodes names, property values and settings objects from the process-wide tag stream and
 * searches its bytes for keys. The functions share the stream's cursor: the reading ones leave it
 * behind what they consumed, so they must be called in the order of the data, while
 * findSettingsKey only looks ahead. readSettingsObject tells its caller whether the object list
 * ends, and the one value it keeps is the current filter's string.
 */
#include "reader/features/layer_settings.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "reader/util/tag_stream.h"

namespace {

constexpr int32_t kEightBytes = 8;
constexpr int32_t kTwelveBytes = 12;
constexpr int32_t kDoublesValueBytes = 56;  // seven doubles
constexpr int32_t kCompositeTailBytes = 9;

// A key written with these bytes after it is a longer key of which the one
// looked for is only the start.
constexpr std::array<uint8_t, 3> kLongerKeyTail = {0x46, 0x45, 0x6C};

const char* const kCurrentFilterKeys[] = {
    "CATStdLayersAndFilters.Current.Filter",
    "CATDftStdLayersAndFilters.Current.Filter",
    "CATLayersAndFilters.Current.Filter",
};

bool isCurrentFilterKey(const std::optional<std::string>& name)
{
    return name && std::any_of(std::begin(kCurrentFilterKeys), std::end(kCurrentFilterKeys),
                               [&](const char* key) { return *name == key; });
}

void skipBytes(int32_t n)
{
    CUtTagStream& stream = tagStream();
    stream.require(n);
    stream.skip(n);
}

// A run of n items that each take at least minimum bytes is checked against
// the bytes left before it is walked.
void requireItems(int32_t n, int32_t minimum)
{
    // A negative count fails at once. The product is taken in 64 bits, since 600000000 items of 8
    // bytes give 4800000000, more than an int32 holds.
    if (n < 0)
        tagStream().fail();
    tagStream().require(static_cast<int64_t>(n) * minimum);
}

}  // namespace

std::optional<std::string> readSettingsName()
{
    CUtTagStream& stream = tagStream();
    const int32_t length = stream.readInt32();
    if (length == 0)
        return std::nullopt;
    return stream.readBytes(length);
}

// The fields ahead of the payload take 4 + 1 + 1 + 4 = 10 bytes, so an int value is 14 bytes long.
// The payload is consumed even when the caller wants no text, because the next property starts
// right behind it.
int skipSettingsValue(std::optional<std::string>* text)
{
    CUtTagStream& stream = tagStream();
    stream.readInt32();
    stream.readByte();
    const int type = stream.readByte();
    stream.readInt32();
    switch (type) {
    case kSettingsInt:
        stream.readInt32();
        break;
    case kSettingsEightBytes:
        skipBytes(kEightBytes);
        break;
    case kSettingsString: {
        // A string of length 0 gives an empty optional, which also clears what text held.
        std::optional<std::string> value = readSettingsName();
        if (text)
            *text = std::move(value);
        break;
    }
    case kSettingsTwelveBytes:
        skipBytes(kTwelveBytes);
        break;
    case kSettingsDoubles:
        skipBytes(kDoublesValueBytes);
        break;
    case kSettingsComposite:
        stream.readInt32();
        skipBytes(kCompositeTailBytes);
        break;
    default:
        break;
    }
    return type;
}

// The form byte after the name selects the layout: 0 is a typed value, 1 a second name followed by
// a list form byte. After any other form nothing more is read and the list goes on.
bool readSettingsObject(std::optional<std::string>& currentFilter)
{
    CUtTagStream& stream = tagStream();
    const std::optional<std::string> name = readSettingsName();
    const uint8_t form = stream.readByte();
    if (form == 0) {
        stream.readInt32();
        stream.readByte();
        const int type = stream.readByte();
        switch (type) {
        case kSettingsNone:
            stream.readInt32();
            break;
        case kSettingsInt:
            stream.readInt32();
            stream.readInt32();
            break;
        case kSettingsEightBytes:
            stream.readInt32();
            skipBytes(kEightBytes);
            break;
        case kSettingsString: {
            stream.readInt32();
            std::optional<std::string> value = readSettingsName();
            if (isCurrentFilterKey(name))
                currentFilter = std::move(value);
            break;
        }
        case kSettingsTwelveBytes:
            stream.readInt32();
            skipBytes(kTwelveBytes);
            break;
        case kSettingsDoubles: {
            const int32_t n = stream.readInt32();
            // The check comes before the multiplication: once n * 8 is known to fit the bytes
            // left, the int32 product cannot overflow.
            requireItems(n, kEightBytes);
            skipBytes(n * kEightBytes);
            break;
        }
        case kSettingsNames: {
            const int32_t n = stream.readInt32();
            requireItems(n, 4);
            for (int32_t k = 0; k < n; ++k)
                readSettingsName();
            break;
        }
        case kSettingsComposite:
            stream.readInt32();
            stream.readInt32();
            skipBytes(kCompositeTailBytes);
            break;
        default:
            break;
        }
        return false;
    }
    if (form != 1)
        return false;
    readSettingsName();
    const uint8_t listForm = stream.readByte();
    if (listForm == 1) {
        stream.readInt32();
        return true;
    }
    if (listForm != 2)
        return false;
    stream.readInt32();
    // The stopping byte is only peeked at, so it is still ahead when the caller gets true;
    // readKeyedItemList steps over it before the item count.
    const uint8_t next = stream.peekByte();
    if (next == kSettingsListMark || next == kSettingsListEndByte)
        return true;
    stream.readByte();
    stream.readInt32();
    readSettingsName();
    stream.readInt32();
    return false;
}

// A plain byte search that rejects a hit which is only the start of a longer key: looking for
// "CATStdLayersAndFilters.Layers" with the longer key "CATStdLayersAndFilters.LayersFilters", a
// hit on the latter is passed over and the search goes on. The offset points at the first byte of
// the text, not at the length word before it.
int32_t findSettingsKey(const std::string& key, const std::string& longerKey)
{
    CUtTagStream& stream = tagStream();
    const uint8_t* begin = stream.current();
    if (!begin || key.empty())
        return -1;
    const uint8_t* end = begin + stream.remaining();
    for (const uint8_t* from = begin;;) {
        const uint8_t* hit = std::search(from, end, key.begin(), key.end(),
                                         [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
        if (hit == end)
            return -1;
        const uint8_t* after = hit + key.size();
        // The room left is compared first, so that the tail test reads nothing past the end when
        // the key stands in the last bytes.
        const bool followedByTail = end - after >= static_cast<ptrdiff_t>(kLongerKeyTail.size()) &&
                               std::equal(kLongerKeyTail.begin(), kLongerKeyTail.end(), after);
        const bool startsLongerKey =
            !longerKey.empty() && end - hit >= static_cast<ptrdiff_t>(longerKey.size()) &&
            std::equal(longerKey.begin(), longerKey.end(), hit,
                       [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
        if (!followedByTail && !startsLongerKey)
            return static_cast<int32_t>(hit - begin);
        from = hit + 1;
    }
}
