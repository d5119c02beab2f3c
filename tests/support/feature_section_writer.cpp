/*
 * Writes a feature section as a tagged byte stream from descriptions supplied by a test. Each
 * added object is kept as three callbacks, and build() runs them in three passes over the same
 * order: all headers, then all bodies, then all extensions. A link attribute is split between
 * passes, with its ids written only in the body. The writer's version byte decides whether feature
 * headers carry extra numbers.
 */
#include "tests/support/feature_section_writer.h"

#include "reader/features/feature_catalogs.h"

namespace cv5test {

namespace {

constexpr uint8_t kDirectoryEnd = 222;
constexpr uint8_t kEndByte = 0xFE;
constexpr uint8_t kCountPrefixFlags = 0x20;

// Both the header and the body writer ask this, so that a link attribute's ids are held back in
// one and written in the other.
bool isLinkType(int valueType)
{
    return valueType == 23 || valueType == 26;
}

// The flags kind whose body holds that many leading numbers.
uint8_t flagsForLeadingNumbers(size_t count)
{
    // Indexed by count and matched to the table in writeFeatureBody(): no parents give kind 9,
    // which announces 0 numbers, and three give kind 3, which announces 3.
    static const uint8_t kinds[] = {9, 0, 1, 3, 7};
    return count < 5 ? kinds[count] : 7;
}

void writeDouble(TagStreamWriter& w, double value, bool shortTags)
{
    // Exact comparison is intended: only these three values have a one-marker form, and others
    // keep the full double even when short tags are asked for.
    if (shortTags && (value == 1.0 || value == 0.0 || value == -1.0))
        w.marker(value == 1.0 ? 231 : value == 0.0 ? 232 : 233);
    else
        w.doubleValue(value);
}

constexpr uint8_t kTabularMarker = 233;
constexpr uint8_t kTabularSubType = 1;

void writeTabularAttribute(TagStreamWriter& w, const SectionAttribute& attribute)
{
    w.name(attribute.name).number(0).marker(kTabularMarker).byte(0).byte(18).byte(kTabularSubType);
    w.byte(1);  // no second name
    w.name(attribute.names.empty() ? std::string("column") : attribute.names.front());
    const int32_t rows = *attribute.tabularRows;
    w.number(rows).number(0);
    // Three rows give 3, 0 and then the pairs 1 1 and 1 2.
    for (int32_t row = 1; row < rows; ++row)
        w.number(1).number(row);
    w.byte(kEndByte);
}

void writeAttribute(TagStreamWriter& w, const SectionAttribute& attribute)
{
    // A row count takes precedence over valueType, which the tabular form does not use.
    if (attribute.tabularRows) {
        writeTabularAttribute(w, attribute);
        return;
    }
    w.name(attribute.name).number(0).marker(232).byte(kCountPrefixFlags).byte(static_cast<uint8_t>(attribute.valueType));
    w.byte(1);  // no second name
    if (attribute.valueType == 18) {
        w.number(static_cast<int32_t>(attribute.names.size()));
        // The zero after a count is written only when elements follow, here and in the other
        // lists: ints 5 and 6 of a plain type become 2, 0, 5, 6, and an empty list is just 0.
        if (!attribute.names.empty())
            w.number(0);
        for (const std::string& name : attribute.names)
            w.name(name);
        w.name(attribute.name);  // the trailer names the attribute again
        // Leaves before the closing end byte, since the repeated name ends this form.
        return;
    }
    if (isLinkType(attribute.valueType)) {
        w.number(0);
    } else if (attribute.valueType == 7) {
        w.number(static_cast<int32_t>(attribute.doubles.size()));
        if (!attribute.doubles.empty())
            w.number(0);
        for (double value : attribute.doubles)
            writeDouble(w, value, attribute.shortDoubleTags);
    } else if (attribute.valueType == 24) {
        // Mixed elements: each integer followed by a second number; the list
        // closes without an end byte.
        w.number(static_cast<int32_t>(attribute.ints.size()));
        if (!attribute.ints.empty())
            w.number(0);
        for (int32_t value : attribute.ints)
            w.number(value).number(0);
        return;
    } else {
        w.number(static_cast<int32_t>(attribute.ints.size()));
        if (!attribute.ints.empty())
            w.number(0);
        for (int32_t value : attribute.ints)
            attribute.wideInts ? w.int32Number(value) : w.number(value);
    }
    w.byte(kEndByte);
}

}  // namespace

void writeFeatureHeader(TagStreamWriter& w, const SectionFeature& feature, uint8_t versionByte)
{
    w.name(feature.name).number(1).number(2);
    if (versionByte > 141)
        w.number(3);
    w.number(4);           // headerValue4, after a number
    w.byte(0).byte(0x10);  // a byte and the kind byte
    w.number(feature.instance).number(5);
    w.int32LittleEndian(feature.id);
    w.number(0);  // no listed names
    // A catalog type wins over a type reference, and a feature with neither is untyped.
    // writeFeatureBody() tests the same two fields for its extra value, so the conditions must
    // stay in step.
    if (feature.catalog >= 0) {
        const uint8_t* identifier = getCatalogIdentifier(feature.catalog);
        w.typeDefinition(identifier, 17, static_cast<uint8_t>(feature.typeIndex)).number(0);
    } else if (feature.typeRef > 0) {
        w.marker(253).number(feature.typeRef);
    } else {
        w.number(0);  // untyped
    }
    for (const SectionAttribute& attribute : feature.attributes)
        writeAttribute(w, attribute);
    w.byte(kEndByte);
    // An integer literal takes precedence over a string value; a feature with neither ends at the
    // end byte.
    if (feature.integerLiteral) {
        w.number(0).number(17);  // leading values; the second is the kind
        if (versionByte > 141)
            w.number(0);
        w.emptyName().number(feature.integerValue);
    } else if (feature.stringValue) {
        w.number(0).number(18);  // leading values; the second is the kind
        if (versionByte > 141)
            w.number(0);
        w.emptyName().name(*feature.stringValue);
    }
}

void writeFeatureBody(TagStreamWriter& w, const SectionFeature& feature)
{
    // The leading numbers that a flags kind announces.
    static const size_t kLeading[16] = {1, 2, 2, 3, 2, 3, 3, 4, 1, 0, 1, 0, 2, 3, 3, 4};
    const bool chosen = feature.flagsKind >= 0 && feature.flagsKind < 16;
    w.byte(chosen ? static_cast<uint8_t>(feature.flagsKind) : flagsForLeadingNumbers(feature.parents.size()));
    for (int32_t parent : feature.parents)
        w.number(parent);
    // Fills up to what a chosen kind announces: kind 3 with one parent gets two zeros. A kind
    // derived from the parent count needs no filling.
    for (size_t i = feature.parents.size(); chosen && i < kLeading[feature.flagsKind]; ++i)
        w.number(0);
    if (feature.catalog < 0 && feature.typeRef <= 0)
        w.number(0);  // the value an untyped body carries
    for (const SectionAttribute& attribute : feature.attributes) {
        if (!isLinkType(attribute.valueType))
            continue;
        w.name(attribute.name).number(static_cast<int32_t>(attribute.ints.size()));
        if (!attribute.ints.empty())
            w.number(0);
        for (int32_t id : attribute.ints)
            w.number(id);
    }
    w.end();
}

void writeFeatureExtension(TagStreamWriter& w, const SectionFeature& feature)
{
    // A feature without any values still writes a count of 1 and this single name.
    const std::vector<SectionVisu> none = {{"NoVisu"}};
    const std::vector<SectionVisu>& values = feature.visu.empty() ? none : feature.visu;
    w.number(static_cast<int32_t>(values.size()));
    for (const SectionVisu& value : values)
        w.name(value.name).bytes(value.value);
}

FeatureSectionWriter::FeatureSectionWriter(uint8_t versionByte, bool bigEndian)
    : versionByte_(versionByte), bigEndian_(bigEndian)
{
}

FeatureSectionWriter& FeatureSectionWriter::add(SectionObject object)
{
    objects_.push_back(std::move(object));
    return *this;
}

FeatureSectionWriter& FeatureSectionWriter::addFeature(const SectionFeature& feature)
{
    const uint8_t version = versionByte_;
    // The callbacks hold their own copies of the feature and the version, so later changes to the
    // caller's object have no effect and nothing points back to this writer.
    return add({feature.kind, [feature, version](TagStreamWriter& w) { writeFeatureHeader(w, feature, version); },
                [feature](TagStreamWriter& w) { writeFeatureBody(w, feature); },
                [feature](TagStreamWriter& w) { writeFeatureExtension(w, feature); }});
}

// Adds an object of kind 8 whose header is written out here by hand, independent of the version
// byte, and whose body and extension are one byte each.
FeatureSectionWriter& FeatureSectionWriter::addShortFeature(const std::string& name, int32_t id)
{
    return add({8,
                [name, id](TagStreamWriter& w) {
                    w.name(name).name("ShortKind").number(0).number(0).byte(0);
                    w.int32LittleEndian(id).number(0);
                    w.byte(0).byte(kEndByte);  // no further value, end of the header
                },
                [](TagStreamWriter& w) { w.byte(0); },
                [](TagStreamWriter& w) { w.byte(0x81); }});
}

std::vector<uint8_t> FeatureSectionWriter::build(bool endEarly) const
{
    TagStreamWriter w(bigEndian_, versionByte_);
    const SectionFeature descriptor{"catalogManager"};
    // The descriptor counts as an object too, so two added features give 3.
    const int32_t objects = static_cast<int32_t>(objects_.size()) + 1;
    if (markedCount_)
        w.byte(kEndByte);
    // An early end states three objects more than are written, 6 instead of 3 for two features,
    // and the byte after the directory end mark changes from 0 to 1.
    w.number(endEarly ? objects + 3 : objects);
    w.byte(0);
    writeFeatureHeader(w, descriptor, versionByte_);
    for (const SectionObject& object : objects_) {
        w.byte(object.kind);
        object.header(w);
    }
    // The descriptor's body.
    if (endEarly)
        w.byte(kDirectoryEnd).byte(1);
    else
        w.byte(kDirectoryEnd).byte(0);
    w.bytes({0, 0}).name("catalogManager").number(0).number(0).number(0);
    // Bodies and extensions must follow the order of the headers, with the descriptor first in
    // each pass.
    for (const SectionObject& object : objects_)
        object.body(w);
    writeFeatureExtension(w, descriptor);
    for (const SectionObject& object : objects_)
        object.extension(w);
    w.end();
    return w.data();
}

}  // namespace cv5test
