#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/tag_stream_writer.h"

// Writer of whole feature sections for tests: the section header and object
// count, the directory with every object's header, the bodies and the
// extensions, each part written when the stream reaches it, so that names are
// interned in the order a reader meets them. The section's own descriptor
// object ("catalogManager") comes first, and the closing end marker last.
namespace cv5test {

// The three parts of one object, after its directory kind byte.
struct SectionObject {
    uint8_t kind = 0;
    std::function<void(TagStreamWriter&)> header;
    std::function<void(TagStreamWriter&)> body;
    std::function<void(TagStreamWriter&)> extension;
};

// An attribute of a feature: integers of value types 1, 8 and 28, doubles of
// type 7 and names of type 18 are written in the header, object ids of link
// types 23 and 26 in the body.
struct SectionAttribute {
    SectionAttribute(std::string attributeName = "", int type = 1, std::vector<int32_t> values = {},
                     std::vector<std::string> nameValues = {})
        : name(std::move(attributeName)), valueType(type), ints(std::move(values)), names(std::move(nameValues))
    {
    }

    std::string name;
    int valueType = 1;
    std::vector<int32_t> ints;    // also the mixed list of value type 24
    std::vector<double> doubles;  // value type 7
    std::vector<std::string> names;  // value type 18
    // Doubles of 1, 0 and -1 in the short tags 231, 232 and 233.
    bool shortDoubleTags = false;
    // Integers always in their four-byte form, whose stored bytes colours use.
    bool wideInts = false;
    // When set, a tabular attribute of value type 18: its first name, then
    // this row count as stored (the rows that follow are one fewer, each one
    // integer).
    std::optional<int32_t> tabularRows;
};

// A visual value: its name and the bytes of its value, by default the number
// 14, which carries no data.
struct SectionVisu {
    std::string name;
    std::vector<uint8_t> value = {0x8F};
};

struct SectionFeature {
    SectionFeature(std::string featureName = "", int32_t featureId = 0) : name(std::move(featureName)), id(featureId) {}

    std::string name;
    int32_t id = 0;
    int32_t instance = 1;
    uint8_t kind = 0;
    int catalog = -1;  // 0 or more: the header defines this catalog and type
    int typeIndex = 0;
    int typeRef = 0;   // above 0: the type of the typeRef-th type-defining feature
    std::vector<SectionAttribute> attributes;
    std::vector<int32_t> parents;  // the body's leading numbers
    int flagsKind = -1;            // 0 to 15: the body's flags kind, padded with zeros; else from the parents
    std::vector<SectionVisu> visu; // none: a single "NoVisu" without data
    bool integerLiteral = false;
    int32_t integerValue = 0;
    // A string literal (a text feature) when set; an integer literal wins.
    std::optional<std::string> stringValue;
};

class FeatureSectionWriter {
public:
    explicit FeatureSectionWriter(uint8_t versionByte = 150, bool bigEndian = false);

    FeatureSectionWriter& add(SectionObject object);
    FeatureSectionWriter& addFeature(const SectionFeature& feature);
    FeatureSectionWriter& addShortFeature(const std::string& name, int32_t id);

    // The section. With endEarly, the header announces more objects than there
    // are and the directory ends with the byte 222; otherwise the count is
    // exact and the first body starts with 222.
    std::vector<uint8_t> build(bool endEarly = true) const;
    // Writes an end marker before the object count, as sections that hold
    // nothing but their descriptor do.
    FeatureSectionWriter& markCount()
    {
        markedCount_ = true;
        return *this;
    }
    int objectCount() const { return static_cast<int>(objects_.size()); }

private:
    uint8_t versionByte_;
    bool bigEndian_;
    bool markedCount_ = false;
    std::vector<SectionObject> objects_;
};

// The header, body and extension of a feature, for tests that arrange the
// parts themselves.
void writeFeatureHeader(TagStreamWriter& w, const SectionFeature& feature, uint8_t versionByte);
void writeFeatureBody(TagStreamWriter& w, const SectionFeature& feature);
void writeFeatureExtension(TagStreamWriter& w, const SectionFeature& feature);

}  // namespace cv5test
