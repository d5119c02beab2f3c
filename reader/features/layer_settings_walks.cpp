// The dictionaries of the settings stream and the walk over all its objects:
// library API beside the layer queries of layers_and_filters.cpp.
#include <memory>

#include "reader/features/layer_settings.h"
#include "reader/features/layers_and_filters.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/tag_stream.h"

namespace {

constexpr int32_t kDictionaryMarkBytes = 4;  // "_ENM", "_TYP"
constexpr int32_t kValuesMarkTail = 3;       // "VAL" after the '_'
constexpr int32_t kEndMarkTail = 3;          // "END" after the '_'
// Fewer bytes than a settings object can take.
constexpr int32_t kObjectMinimum = 5;
// A name of length 0 is its length word alone.
constexpr int32_t kNameMinimum = 4;

// Gives the dumps a valid string for an absent name, since passing null to %s is undefined.
const char* printable(const std::optional<std::string>& text)
{
    return text ? text->c_str() : "";
}

// Reads entries into the list until n are read; -1 when the bytes end first.
template <typename Entry, typename ReadEntry>
int readDictionary(CUtTPtrVector<Entry*>& list, ReadEntry readEntry)
{
    // The cursor must stand on the four mark bytes, which the count follows. A count of 0 or less
    // reads nothing and returns 0. Entries are added to those already in the list.
    CUtTagStream& stream = tagStream();
    try {
        stream.skip(kDictionaryMarkBytes);
        const int32_t n = stream.readInt32();
        int read = 0;
        for (int32_t k = 0; k < n; ++k, ++read) {
            // The entry joins the list only once it is read in full: when readEntry throws, the
            // unique_ptr deletes the unfinished one, and the earlier entries stay although the
            // result is -1.
            auto entry = std::make_unique<Entry>();
            readEntry(*entry);
            list.append(entry.release());
        }
        return read;
    } catch (const CC5CgrException&) {
        return -1;
    }
}

// Names one after another; each takes at least its length word, which is
// checked before the list grows.
void readNames(int32_t n, std::vector<std::optional<std::string>>& names)
{
    // With n = 1000 and 100 bytes left, 4000 bytes are required and the stream throws before the
    // first name is read. A zero or negative n reads nothing.
    if (n > 0)
        tagStream().require(static_cast<int64_t>(n) * kNameMinimum);
    for (int32_t k = 0; k < n; ++k)
        names.push_back(readSettingsName());
}

}  // namespace

int CC5LayersAndFilters::readEnumDictionary()
{
    return readDictionary(enumEntries_, [](CC5EnumDictionaryEntry& entry) {
        CUtTagStream& stream = tagStream();
        entry.typeName = readSettingsName();
        entry.dummy = stream.readInt32();
        readNames(stream.readInt32(), entry.valueNames);
    });
}

int CC5LayersAndFilters::readTypeDictionary()
{
    return readDictionary(typeEntries_, [](CC5TypeDictionaryEntry& entry) {
        CUtTagStream& stream = tagStream();
        entry.typeName = readSettingsName();
        entry.dummy = stream.readInt32();
        const int32_t members = stream.readInt32();
        // Each member is a byte, a name and a value. The value is not kept but must be walked,
        // since its length depends on its type and the next member starts behind it.
        for (int32_t k = 0; k < members; ++k) {
            entry.memberFlag = stream.readByte();
            entry.memberNames.push_back(readSettingsName());
            skipSettingsValue();
        }
    });
}

// Passes each object to readSettingsObject with the member currentFilter_, so the last
// current-filter string in the stream is the one that remains.
int CC5LayersAndFilters::readAllSettings()
{
    CUtTagStream& stream = tagStream();
    try {
        stream.skip(kValuesMarkTail);
        settingsCount_ = stream.readInt32();
        if (settingsCount_ == 0) {
            stream.skip(1);
            return objectCounter_;
        }
        // A '_' here means that no object stands before the first mark; the loop below then
        // consumes it.
        if (stream.peekByte() != kSettingsSectionMark) {
            readSettingsObject(currentFilter_);
            ++objectCounter_;
        }
        // Every object takes at least its name's length word, so the walk
        // either meets its end or runs into the end of the bytes.
        for (;;) {
            // A '_' before an object is optional: it is consumed when present, otherwise the byte
            // is given back, because it belongs to the next object's name length.
            if (stream.readByte() != kSettingsSectionMark)
                stream.skip(-1);
            const int32_t left = stream.remaining();
            // Exactly three bytes left are taken as the end mark whatever the count says. Four
            // bytes left end the walk only once the announced number is reached: with 5 announced
            // and 4 counted, it goes on.
            if ((left < kObjectMinimum && objectCounter_ >= settingsCount_) || left == kEndMarkTail)
                break;
            readSettingsObject(currentFilter_);
            ++objectCounter_;
        }
        stream.skip(kEndMarkTail);
    } catch (const CC5CgrException&) {
        return -1;
    }
    return objectCounter_;
}

// Valid indexes run from 0 to the entry count less one; any other gives null.
const CC5EnumDictionaryEntry* CC5LayersAndFilters::getEnumEntry(int index) const
{
    return index >= 0 && index < getEnumEntryCount() ? enumEntries_[static_cast<size_t>(index)] : nullptr;
}

const CC5TypeDictionaryEntry* CC5LayersAndFilters::getTypeEntry(int index) const
{
    return index >= 0 && index < getTypeEntryCount() ? typeEntries_[static_cast<size_t>(index)] : nullptr;
}

void CC5LayersAndFilters::dumpEnumDictionary(std::FILE* file) const
{
    std::fprintf(file, "ENM object Count =%d\n", getEnumEntryCount());
    std::fprintf(file, "====================\n\n");
    int number = 0;
    for (const CC5EnumDictionaryEntry* entry : enumEntries_) {
        std::fprintf(file, "\n %d)ENM Type Name = %s\n ", ++number, printable(entry->typeName));
        std::fprintf(file, " dummy Int  = %d\n", entry->dummy);
        std::fprintf(file, " dummy Int  = %d\n", entry->dummy);
        for (const std::optional<std::string>& name : entry->valueNames)
            std::fprintf(file, "%s\n", printable(name));
        std::fprintf(file, "\n\n");
    }
}

// The types are numbered from 1. Only member names can be listed, as readTypeDictionary drops the
// member values.
void CC5LayersAndFilters::dumpTypeDictionary(std::FILE* file) const
{
    std::fprintf(file, "TYP object Count =%d\n", getTypeEntryCount());
    std::fprintf(file, "====================\n\n");
    int number = 0;
    for (const CC5TypeDictionaryEntry* entry : typeEntries_) {
        std::fprintf(file, "\n %d)TYP Type Name = %s\n ", ++number, printable(entry->typeName));
        std::fprintf(file, " dummy Int  = %d\n", entry->dummy);
        for (const std::optional<std::string>& name : entry->memberNames)
            std::fprintf(file, "%s\n", printable(name));
        std::fprintf(file, "\n\n");
    }
}
