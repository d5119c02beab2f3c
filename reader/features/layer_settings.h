#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The grammar of the document settings that a part's "CATStdCont" section
// carries, read through the process-wide tagged object stream once the
// section's bytes are bound to it with setBuffer (little-endian numbers). A
// read past the bound bytes throws the stream's exception.

// Type bytes of a settings value.
enum CC5SettingsType : int {
    kSettingsNone = 0,
    kSettingsInt = 3,
    kSettingsEightBytes = 7,
    kSettingsString = 18,
    kSettingsTwelveBytes = 67,
    kSettingsDoubles = 71,
    kSettingsNames = 82,
    kSettingsComposite = 131,
};

// Bytes that stop an object list, besides the end of a list.
constexpr uint8_t kSettingsListMark = 'N';
constexpr uint8_t kSettingsSectionMark = '_';
constexpr uint8_t kSettingsListEndByte = 14;

// A name object: int32 length, then that many bytes; nothing for length 0.
std::optional<std::string> readSettingsName();

// One value of a property: int32, byte, type byte, int32, then the payload of
// its type. Returns the type byte; a string value goes to text when given.
int skipSettingsValue(std::optional<std::string>* text = nullptr);

// One settings object. The string of a current-filter key goes to
// currentFilter (replacing what was there); every other value is dropped.
// True when the object closes the object list it stands in.
bool readSettingsObject(std::optional<std::string>& currentFilter);

// Offset, from the cursor, of the first occurrence of the key's bytes that is
// not followed by the bytes 0x46 0x45 0x6C, nor the start of the longer key
// when one is given; -1 when there is none. The cursor does not move.
int32_t findSettingsKey(const std::string& key, const std::string& longerKey = std::string());
