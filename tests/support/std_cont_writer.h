#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Writer of "CATStdCont" sections for tests: the document settings with their
// header, enumeration and type dictionaries, values and item lists, byte by
// byte (little-endian), as the settings reader sees them.
namespace cv5test {

// One property of an item: a string value (type 18) or a value of another
// type with its payload bytes left zero.
struct SettingsProperty {
    std::string name;
    int type = 18;
    std::optional<std::string> text;
};

struct SettingsItem {
    std::string className;
    std::vector<SettingsProperty> properties;
};

struct SettingsDictionaryEntry {
    std::string typeName;
    int32_t dummy = 0;
    std::vector<std::string> names;  // value names, or member names (string members)
};

class StdContWriter {
public:
    StdContWriter& byte(uint8_t value);
    StdContWriter& text(const std::string& characters);  // the bytes, unframed
    StdContWriter& int32(int32_t value);
    // A name object; nothing gives length 0.
    StdContWriter& name(const std::optional<std::string>& text);
    // The header: "_STD", an int32, the settings count and the object names.
    StdContWriter& header(int32_t settingsCount, const std::vector<std::string>& names);
    StdContWriter& enumDictionary(const std::vector<SettingsDictionaryEntry>& entries);  // "_ENM" ...
    StdContWriter& typeDictionary(const std::vector<SettingsDictionaryEntry>& entries);  // "_TYP" ...
    StdContWriter& valuesMark(int32_t settingsCount);  // "_VAL" and the count
    // One property value: int32, byte, type byte, int32, payload.
    StdContWriter& value(const SettingsProperty& property);
    // Settings objects: a string (type 18), two int32s (type 3), or the head of
    // an object list (form 1, list form 1) that an item list follows.
    StdContWriter& stringObject(const std::string& key, const std::optional<std::string>& text);
    StdContWriter& intObject(const std::string& key, int32_t value);
    StdContWriter& listObject(const std::string& key, const std::string& className);
    // The 'N' mark and an int32 count (the given one, or the number of items)
    // followed by the items.
    StdContWriter& itemList(const std::vector<SettingsItem>& items, std::optional<int32_t> count = std::nullopt);
    StdContWriter& endMark() { return text("_END"); }

    const std::vector<uint8_t>& data() const { return data_; }
    int32_t size() const { return static_cast<int32_t>(data_.size()); }

private:
    std::vector<uint8_t> data_;
};

// The settings of a part as CATIA writes them: one layer, the given filters
// (name, value) and, when given, the current filter.
struct LayerSettings {
    std::optional<std::string> currentFilter;
    std::vector<std::pair<std::string, std::string>> filters;
    std::vector<std::string> layers = {"Basic geometry"};
};
StdContWriter standardSettings(const LayerSettings& settings);

SettingsItem filterItem(const std::string& name, const std::string& value);
SettingsItem layerItem(const std::string& name);

}  // namespace cv5test
