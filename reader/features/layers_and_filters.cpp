/*
 * Reads the layer and filter settings from a section's bytes and answers queries about them.
 * readLayersSection binds the bytes to the tag stream and runs readLayersAndFilters on the object
 * in a process-wide slot: it checks that the settings object is listed, finds the values mark,
 * then looks up each key by byte search from that mark on. The class of the first item in a list
 * decides which member list its items join. The queries work on these members alone and no longer
 * need the stream.
 */
#include "reader/features/layers_and_filters.h"

#include <cstring>

#include "reader/features/layer_settings.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/tag_stream.h"

namespace {

const char* const kSettingsObjectName = "CATStdLayersAndFilters";
const char* const kValuesMark = "_VAL";
// Searched in this order, so a later filter key that is found replaces the string of an earlier
// one. The layer key's object is read too, but readSettingsObject drops its value.
const char* const kCurrentKeys[] = {
    "CATLayersAndFilters.Current.Filter",
    "CATStdLayersAndFilters.Current.Filter",
    "CATDftStdLayersAndFilters.Current.Filter",
    "CATStdLayersAndFilters.Current.Layer",
};
const char* const kLayersKey = "CATStdLayersAndFilters.Layers";
const char* const kFiltersKey = "CATStdLayersAndFilters.LayersFilters";
const char* const kFilterClasses[] = {
    "CATStdLayersAndFilters.CATLayersFilter",
    "CATDftStdLayersAndFilters.CATLayersFilter",
    "CATLayersFilter",
};
const char* const kLayerClasses[] = {
    "CATStdLayersAndFilters.CATLayer",
    "CATDftStdLayersAndFilters.CATLayer",
    "CATLayer",
};

// Names that a current filter of the three standard kinds may carry instead.
struct StandardFilter {
    const char* currentName;
    const char* filterName;
    int fallbackIndex;
};
// For example, a current filter "All" stands for the filter named "All visible", or for index 1
// when that name is not found.
const StandardFilter kStandardFilters[] = {
    {"None", "No filter applied", 0},
    {"All", "All visible", 1},
    {"Current", "Only Current layer visible", 2},
};
constexpr int kStandardFilterSlots = 3;

template <size_t N>
bool isOneOf(const std::optional<std::string>& name, const char* const (&names)[N])
{
    if (!name)
        return false;
    for (const char* candidate : names)
        if (*name == candidate)
            return true;
    return false;
}

// The class name, the property count and the properties of one item; the
// string values of the first two properties are handed back.
void readItem(std::optional<std::string>& className, std::optional<std::string>& first,
              std::optional<std::string>& second)
{
    CUtTagStream& stream = tagStream();
    className = readSettingsName();
    const int32_t properties = stream.readInt32();
    // Each value is walked, whatever its type, to reach the next property. With the strings "All"
    // and "*" as properties 0 and 1, first becomes "All" and second "*"; a property of another
    // type leaves its output untouched.
    for (int32_t k = 0; k < properties; ++k) {
        stream.readByte();
        readSettingsName();
        std::optional<std::string> text;
        const int type = skipSettingsValue(&text);
        if (type != kSettingsString)
            continue;
        if (k == 0)
            first = std::move(text);
        else if (k == 1)
            second = std::move(text);
    }
}

// Appends the item only after read() returns, so an item cut short is deleted by the unique_ptr
// and never enters the list.
template <typename T>
void readInto(CUtTPtrVector<T*>& list)
{
    auto item = std::make_unique<T>();
    item->read();
    list.append(item.release());
}

struct LayersSlot {
    std::unique_ptr<CC5LayersAndFilters> object;
};

LayersSlot& layersSlot()
{
    static LayersSlot slot;
    return slot;
}

}  // namespace

void CC5LayerFilter::read()
{
    readItem(className_, filterName_, filterValue_);
}

void CC5Layer::read()
{
    std::optional<std::string> className, first, second;
    readItem(className, first, second);
}

CC5LayersAndFilters::~CC5LayersAndFilters()
{
    // entity_ is declared before the lists and so is destroyed after them: the entity's destructor
    // must not use them.
    otherItems_.clear();
    layers_.clear();
    filters_.clear();
    enumEntries_.clear();
    typeEntries_.clear();
}

bool CC5LayersAndFilters::findSettingsObject()
{
    CUtTagStream& stream = tagStream();
    stream.seek(0);
    stream.skip(4);
    stream.readInt32();
    settingsCount_ = stream.readInt32();
    if (settingsCount_ == 0)
        return false;
    // Each name takes at least its length word, so the walk ends with the bytes.
    for (;;) {
        if (readSettingsName() == std::optional<std::string>(kSettingsObjectName))
            return true;
        // The '_' of the next mark ends the names, so the settings object is not among them.
        if (stream.peekByte() == kSettingsSectionMark)
            return false;
    }
}

void CC5LayersAndFilters::readItemList()
{
    CUtTagStream& stream = tagStream();
    const int32_t count = stream.readInt32();
    if (count <= 0)
        return;
    const int32_t start = stream.tell();
    const std::optional<std::string> className = readSettingsName();
    // The class name was read only to choose the list; the cursor goes back because each item
    // reads its own. The choice holds for the whole list: three items led by "CATLayer" all go to
    // layers_.
    stream.seek(start);
    // Every item takes at least its name and property count, so a count past
    // the end throws after the complete items, which stay in their list.
    for (int32_t k = 0; k < count; ++k) {
        if (isOneOf(className, kFilterClasses))
            readInto(filters_);
        else if (isOneOf(className, kLayerClasses))
            readInto(layers_);
        else
            readInto(otherItems_);
    }
}

bool CC5LayersAndFilters::readKeyedItemList(int32_t base, const char* key, const char* longerKey)
{
    CUtTagStream& stream = tagStream();
    stream.seek(base);
    const int32_t offset = findSettingsKey(key, longerKey);
    if (offset < 0)
        return false;
    // The search hits the name's text, and its length word stands 4 bytes before: with base 100
    // and offset 50 the text starts at 150 and reading at 146.
    stream.seek(base + offset - 4);
    for (;;) {
        if (readSettingsObject(currentFilter_))
            break;
        const uint8_t next = stream.peekByte();
        if (next == kSettingsListMark || next == kSettingsSectionMark || next == kSettingsListEndByte)
            break;
    }
    // Steps over the byte that ended the object list; the item count follows it.
    stream.skip(1);
    readItemList();
    return true;
}

int CC5LayersAndFilters::readLayersAndFilters()
{
    if (!findSettingsObject())
        return 0;
    CUtTagStream& stream = tagStream();
    stream.seek(0);
    const int32_t base = findSettingsKey(kValuesMark);
    if (base < 0)
        return 1;
    for (const char* key : kCurrentKeys) {
        // Each search starts again at the values mark, so the order of the keys in the bytes does
        // not matter.
        stream.seek(base);
        const int32_t offset = findSettingsKey(key);
        if (offset < 0)
            continue;
        stream.seek(base + offset - 4);
        readSettingsObject(currentFilter_);
    }
    // The filters key starts with the layers key: without a layer list, the
    // filter list would be read twice.
    readKeyedItemList(base, kLayersKey, kFiltersKey);
    readKeyedItemList(base, kFiltersKey, "");
    return 1;
}

const char* CC5LayersAndFilters::getFilterName(int index) const
{
    return index >= 0 && index < getFilterCount() ? filters_[static_cast<size_t>(index)]->getFilterName() : nullptr;
}

const char* CC5LayersAndFilters::getFilterValue(int index) const
{
    return index >= 0 && index < getFilterCount() ? filters_[static_cast<size_t>(index)]->getFilterValue() : nullptr;
}

const CC5LayerSettingsItem* CC5LayersAndFilters::getOtherItem(int index) const
{
    return index >= 0 && index < getOtherItemCount() ? otherItems_[static_cast<size_t>(index)] : nullptr;
}

// An exact match with a filter's name wins; after that the standard names are tried on the first
// three filters. Current "All" with the filters "No filter applied" and "All visible" gives 1. The
// fallback index is not compared with the filter count: with no filters, "None" still gives 0, for
// which getFilterName answers null.
int CC5LayersAndFilters::getCurrentFilterIndex() const
{
    if (!currentFilter_)
        return -1;
    const std::string& current = *currentFilter_;
    for (int i = 0; i < getFilterCount(); ++i) {
        const char* name = getFilterName(i);
        if (name && current == name)
            return i;
    }
    for (const StandardFilter& standard : kStandardFilters) {
        if (current != standard.currentName)
            continue;
        for (int i = 0; i < getFilterCount() && i < kStandardFilterSlots; ++i) {
            const char* name = getFilterName(i);
            if (name && std::strcmp(name, standard.filterName) == 0)
                return i;
        }
        return standard.fallbackIndex;
    }
    return -1;
}

void createLayersAndFilters()
{
    layersSlot().object = std::make_unique<CC5LayersAndFilters>();
}

int readLayersSection(const uint8_t* bytes, int32_t size)
{
    LayersSlot& slot = layersSlot();
    if (!slot.object)  // a section handed over outside a part document
        slot.object = std::make_unique<CC5LayersAndFilters>();
    // Marked before the reading, so that the object of a section cut short still counts as read in
    // getLayersAndFilters.
    slot.object->setRead();
    CUtTagStream& stream = tagStream();
    stream.setBuffer(bytes, size);
    try {
        slot.object->readLayersAndFilters();
    } catch (const CC5CgrException&) {
        // A section cut short keeps the settings and the items read completely.
    }
    // The bytes are the caller's: the stream must not keep them.
    stream.setBuffer(nullptr, 0);
    return 0;
}

// This query can delete: called between createLayersAndFilters and readLayersSection, it empties
// the slot, and the latter then makes a new object.
CC5LayersAndFilters* getLayersAndFilters()
{
    LayersSlot& slot = layersSlot();
    if (slot.object && !slot.object->isRead())
        slot.object.reset();
    return slot.object.get();
}

// Pointers obtained from getLayersAndFilters dangle after this.
void deleteLayersAndFilters()
{
    layersSlot().object.reset();
}
