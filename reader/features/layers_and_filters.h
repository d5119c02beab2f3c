#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/util/c5_object.h"
#include "reader/util/ptr_vector.h"

class CC5LayerFilterEntity;

// One named layer filter: its name and its filter text (e.g. ("All", "*")).
class CC5LayerFilter : public CC5Object {
public:
    // Reads one item: its class name, then its properties, keeping the string
    // values of properties 0 and 1 as filter name and filter value.
    void read();
    const char* getFilterName() const { return text(filterName_); }
    const char* getFilterValue() const { return text(filterValue_); }
    const char* getClassName() const { return text(className_); }

private:
    static const char* text(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }

    std::optional<std::string> filterName_;
    std::optional<std::string> filterValue_;
    std::optional<std::string> className_;
};

// One layer: read to step over it; only the number of layers is kept.
class CC5Layer : public CC5Object {
public:
    void read();
};

// An item of a list of any other class, read as a filter item.
class CC5LayerSettingsItem : public CC5Object {
public:
    void read() { filter_.read(); }
    const CC5LayerFilter& getFilter() const { return filter_; }

private:
    CC5LayerFilter filter_;
};

// An entry of the enumeration dictionary: a type and the names of its values.
struct CC5EnumDictionaryEntry : public CC5Object {
    std::optional<std::string> typeName;
    int32_t dummy = 0;
    std::vector<std::optional<std::string>> valueNames;
};

// An entry of the type dictionary: a type and the names of its members.
struct CC5TypeDictionaryEntry : public CC5Object {
    std::optional<std::string> typeName;
    int32_t dummy = 0;
    uint8_t memberFlag = 0;  // the byte before the last member
    std::vector<std::optional<std::string>> memberNames;
};

// The layer and layer-filter settings ("CATStdLayersAndFilters") of the open
// part document: its named filters and which of them is current. Every reader
// works on the process-wide tagged object stream from its cursor, and throws
// the stream's exception when the bound bytes end early; a list cut short
// keeps the items read completely.
class CC5LayersAndFilters : public CC5Object {
public:
    CC5LayersAndFilters() = default;
    ~CC5LayersAndFilters() override;
    CC5LayersAndFilters(const CC5LayersAndFilters&) = delete;
    CC5LayersAndFilters& operator=(const CC5LayersAndFilters&) = delete;

    void setRead() { read_ = true; }
    bool isRead() const { return read_; }

    // The settings reader over the whole bound stream: 0 when it holds no
    // "CATStdLayersAndFilters" object, else 1.
    int readLayersAndFilters();

    // The layers-and-filters entity over this object, made on the first call;
    // the object owns it, so later calls return the same entity.
    CC5LayerFilterEntity* createEntity();

    int getFilterCount() const { return static_cast<int>(filters_.count()); }
    int getLayerCount() const { return static_cast<int>(layers_.count()); }
    int getOtherItemCount() const { return static_cast<int>(otherItems_.count()); }
    // Null when absent or when index lies outside [0, getFilterCount()).
    const char* getFilterName(int index) const;
    const char* getFilterValue(int index) const;
    const CC5LayerSettingsItem* getOtherItem(int index) const;
    // Null when no current filter was read.
    const char* getCurrentFilterName() const { return currentFilter_ ? currentFilter_->c_str() : nullptr; }
    // The index of the current filter; -1 when it cannot be determined.
    int getCurrentFilterIndex() const;

    int32_t getSettingsCount() const { return settingsCount_; }
    int32_t getObjectCounter() const { return objectCounter_; }

    // The dictionaries and the whole-settings walk: library API for callers
    // that look into the settings; the layer queries do not use them. Each
    // reads from the cursor and returns what it read (entries, objects), or -1
    // when the bytes ended first (keeping the complete entries).
    int readEnumDictionary();
    int readTypeDictionary();
    // From the cursor standing after the '_' of the values mark.
    int readAllSettings();
    int getEnumEntryCount() const { return static_cast<int>(enumEntries_.count()); }
    int getTypeEntryCount() const { return static_cast<int>(typeEntries_.count()); }
    const CC5EnumDictionaryEntry* getEnumEntry(int index) const;
    const CC5TypeDictionaryEntry* getTypeEntry(int index) const;
    void dumpEnumDictionary(std::FILE* file) const;
    void dumpTypeDictionary(std::FILE* file) const;

private:
    bool findSettingsObject();
    // Reads the object list that starts at the key (not where the longer key
    // starts), then the item list after it.
    bool readKeyedItemList(int32_t base, const char* key, const char* longerKey);
    void readItemList();

    bool read_ = false;
    int32_t settingsCount_ = 0;
    int32_t objectCounter_ = 0;
    // The entity class belongs to the entity layer, which defines createEntity;
    // this layer only owns the entity through its base.
    std::unique_ptr<CC5Object> entity_;
    CUtTPtrVector<CC5LayerSettingsItem*> otherItems_;
    CUtTPtrVector<CC5Layer*> layers_;
    CUtTPtrVector<CC5LayerFilter*> filters_;
    CUtTPtrVector<CC5EnumDictionaryEntry*> enumEntries_;
    CUtTPtrVector<CC5TypeDictionaryEntry*> typeEntries_;
    std::optional<std::string> currentFilter_;
};

// The process-wide object of the open part document.
// Creates an empty object into the slot (replacing one left there).
void createLayersAndFilters();
// Marks the object read and runs its settings reader over the section's bytes,
// which stay the caller's: the stream is unbound afterwards, and a section cut
// short keeps what was read completely. Returns 0.
int readLayersSection(const uint8_t* bytes, int32_t size);
// The object when its section was read; otherwise the object is deleted and
// null returned.
CC5LayersAndFilters* getLayersAndFilters();
void deleteLayersAndFilters();
