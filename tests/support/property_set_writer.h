#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Writer of a document's "_CATPropertySets" stream for tests: the byte-order
// byte, the set kind, the set's name, its entries and the trailing name.
namespace cv5test {

struct PropertyEntryFixture {
    std::string key;
    int32_t type = 14;  // 2 a 16-bit value, 3 an int32, 14 a text
    std::string text;
    int32_t number = 0;
    std::optional<int32_t> textLengthOverride;
};

class PropertySetWriter {
public:
    explicit PropertySetWriter(std::string setName = "CATSummaryInformation") : setName_(std::move(setName)) {}

    PropertySetWriter& text(const std::string& key, const std::string& value);
    PropertySetWriter& add(PropertyEntryFixture entry);

    bool bigEndian = false;  // the first byte 0 and int32 values big-endian
    int32_t kind = 2;
    std::optional<int32_t> countOverride;
    std::string trailer = "CATPreview";
    std::optional<size_t> truncateTo;

    std::vector<uint8_t> build() const;

private:
    std::string setName_;
    std::vector<PropertyEntryFixture> entries_;
};

// The summary set as CATIA V5 writes it: the save version, the two version
// entries, the persistence and a document stamp of type 3.
PropertySetWriter summaryInformation(const std::string& minimalVersion, const std::string& buildLevel);

}  // namespace cv5test
