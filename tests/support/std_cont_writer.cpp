/*
 * Appends settings bytes to one growing buffer; the writing methods return the writer, so the
 * order of a chain of calls is the order of the bytes. The larger pieces are composed of byte,
 * text, int32 and name, and the type dictionary and item lists share value. Neither the order nor
 * the counts are checked, so the caller must keep header, dictionaries, values mark, objects and
 * end mark in sequence, as standardSettings does.
 */
#include "tests/support/std_cont_writer.h"

namespace cv5test {

namespace {

constexpr int kStringType = 18;
constexpr int kIntType = 3;

// Payload bytes of a value of each type other than a string.
size_t valuePayload(int type)
{
    switch (type) {
    case 3: return 4;
    case 7: return 8;
    case 67: return 12;
    case 71: return 56;
    case 131: return 13;
    // A type not listed gets no payload, so value writes just the ten bytes before it.
    default: return 0;
    }
}

}  // namespace

StdContWriter& StdContWriter::byte(uint8_t value)
{
    data_.push_back(value);
    return *this;
}

StdContWriter& StdContWriter::text(const std::string& characters)
{
    data_.insert(data_.end(), characters.begin(), characters.end());
    return *this;
}

StdContWriter& StdContWriter::int32(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    // Lowest byte first: 258 becomes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        byte(static_cast<uint8_t>(bits >> shift));
    return *this;
}

StdContWriter& StdContWriter::name(const std::optional<std::string>& characters)
{
    // An absent name and an empty one give the same four zero bytes.
    if (!characters)
        return int32(0);
    return int32(static_cast<int32_t>(characters->size())).text(*characters);
}

StdContWriter& StdContWriter::header(int32_t settingsCount, const std::vector<std::string>& names)
{
    // The settings count is independent of the names, which follow without a count of their own.
    text("_STD").int32(1).int32(settingsCount);
    for (const std::string& objectName : names)
        name(objectName);
    return *this;
}

StdContWriter& StdContWriter::enumDictionary(const std::vector<SettingsDictionaryEntry>& entries)
{
    text("_ENM").int32(static_cast<int32_t>(entries.size()));
    for (const SettingsDictionaryEntry& entry : entries) {
        name(entry.typeName).int32(entry.dummy).int32(static_cast<int32_t>(entry.names.size()));
        for (const std::string& valueName : entry.names)
            name(valueName);
    }
    return *this;
}

StdContWriter& StdContWriter::typeDictionary(const std::vector<SettingsDictionaryEntry>& entries)
{
    text("_TYP").int32(static_cast<int32_t>(entries.size()));
    for (const SettingsDictionaryEntry& entry : entries) {
        name(entry.typeName).int32(entry.dummy).int32(static_cast<int32_t>(entry.names.size()));
        // Each member gets a default value in string form. The name has to be written here because
        // value leaves out the property's name.
        for (const std::string& member : entry.names)
            byte(1).name(member).value({member, kStringType, std::string("NoNameDefined")});
    }
    return *this;
}

StdContWriter& StdContWriter::valuesMark(int32_t settingsCount)
{
    // The count is taken as given and is not compared with the objects written after it.
    return text("_VAL").int32(settingsCount);
}

StdContWriter& StdContWriter::value(const SettingsProperty& property)
{
    int32(1).byte(0).byte(static_cast<uint8_t>(property.type)).int32(1);
    if (property.type == kStringType)
        return name(property.text);
    // The payload is zeros whatever the property's text holds: type 3 adds four bytes, type 71
    // adds 56.
    data_.insert(data_.end(), valuePayload(property.type), 0);
    return *this;
}

StdContWriter& StdContWriter::stringObject(const std::string& key, const std::optional<std::string>& characters)
{
    // After the key and a 0 byte, this is the same layout that value writes for a string.
    return name(key).byte(0).int32(1).byte(0).byte(kStringType).int32(1).name(characters);
}

StdContWriter& StdContWriter::intObject(const std::string& key, int32_t number)
{
    // Unlike value, which leaves a type 3 payload zero, this stores the number itself: -1 becomes
    // FF FF FF FF.
    return name(key).byte(0).int32(1).byte(0).byte(kIntType).int32(1).int32(number);
}

StdContWriter& StdContWriter::listObject(const std::string& key, const std::string& className)
{
    // The byte after the key is 1 here and 0 for string and int objects. This is only the head, so
    // itemList has to be the next call.
    return name(key).byte(1).name(className).byte(1).int32(0);
}

StdContWriter& StdContWriter::itemList(const std::vector<SettingsItem>& items, std::optional<int32_t> count)
{
    // A given count replaces the stated number without adding or dropping items, so the two can
    // differ on purpose.
    byte('N').int32(count ? *count : static_cast<int32_t>(items.size()));
    for (const SettingsItem& item : items) {
        name(item.className).int32(static_cast<int32_t>(item.properties.size()));
        for (const SettingsProperty& property : item.properties)
            byte(1).name(property.name).value(property);
    }
    return *this;
}

SettingsItem filterItem(const std::string& filterName, const std::string& filterValue)
{
    return {"CATStdLayersAndFilters.CATLayersFilter",
            {{"Name", kStringType, filterName}, {"Value", kStringType, filterValue}}};
}

SettingsItem layerItem(const std::string& layerName)
{
    // The Number property has no text to carry and comes out as four zero bytes; the empty Comment
    // comes out as length 0.
    return {"CATStdLayersAndFilters.CATLayer",
            {{"Number", kIntType, std::nullopt}, {"Name", kStringType, layerName}, {"Comment", kStringType, ""}}};
}

StdContWriter standardSettings(const LayerSettings& settings)
{
    StdContWriter writer;
    writer.header(1, {"CATStdLayersAndFilters", "CATLayersAndFilters"})
        .enumDictionary({})
        .typeDictionary({{"CATStdLayersAndFilters.CATLayersFilter", 1, {"Name", "Value"}},
                         {"CATStdLayersAndFilters.CATLayer", 1, {"Number", "Name", "Comment"}}})
        .valuesMark(6);
    // With no current filter the whole object is left out; an empty one is still written, with
    // length 0.
    if (settings.currentFilter)
        writer.stringObject("CATStdLayersAndFilters.Current.Filter", settings.currentFilter);
    writer.intObject("CATStdLayersAndFilters.Current.Layer", -1);
    std::vector<SettingsItem> layers;
    for (const std::string& layer : settings.layers)
        layers.push_back(layerItem(layer));
    writer.listObject("CATStdLayersAndFilters.Layers", "CATLayer").itemList(layers);
    std::vector<SettingsItem> filters;
    for (const auto& [filterName, filterValue] : settings.filters)
        filters.push_back(filterItem(filterName, filterValue));
    // The list is written even without filters, as its head and a count of 0.
    writer.listObject("CATStdLayersAndFilters.LayersFilters", "CATLayersFilter").itemList(filters);
    // The closing object carries no value (type 0).
    writer.name("CATStdLayersAndFilters.Current").byte(0).int32(1).byte(0).byte(0).int32(0);
    return writer.endMark();
}

}  // namespace cv5test
