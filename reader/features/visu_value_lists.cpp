/*
 * Reads visual values from the process-wide tagged stream into a caller's list and finds them
 * again by name. The stream version decides whether name-only values are present; reading them
 * lowers the caller's count by the number the stream states for them. The show state is then
 * derived from one byte of a named value.
 */
#include "reader/features/visu_value_lists.h"

#include <cstring>

#include "reader/features/c5_visu_value.h"
#include "reader/util/tag_stream.h"

namespace {

constexpr int kFeatureNameOnlyVersion = 146;
constexpr int kDataObjectNameOnlyVersion = 147;
// Lists this long are not searched by name.
constexpr size_t kSearchedValuesBelow = 11;

CC5VisuValue* appendNameOnly(CC5VisuValueList& values)
{
    auto* value = new CC5VisuValue();
    values.append(value);
    value->readName();
    return value;
}

}  // namespace

// Version 150 is excluded for both kinds, 153 and 154 for features alone. At version 146 a feature
// has such values and a data object does not.
bool hasNameOnlyVisuValues(int version, bool dataObject)
{
    if (dataObject)
        return version >= kDataObjectNameOnlyVersion && version != 150;
    return version >= kFeatureNameOnlyVersion && version != 150 && version != 153 && version != 154;
}

void readNameOnlyVisuValues(CC5VisuValueList& values, int32_t& count)
{
    CUtTagStream& stream = tagStream();
    appendNameOnly(values);
    const int32_t m = stream.readTaggedValue();
    // The first name precedes the count, so one value is appended even when m is 0. With m = 3 and
    // count = 5 the stream holds name, 3, value, name, value, name, value; three names are
    // appended and count becomes 2.
    if (m != 0) {
        stream.readTaggedValue();
        // Widened before subtracting, so that the smallest 32-bit m cannot overflow.
        stream.requireElements(int64_t(m) - 1);
        for (int32_t i = 1; i < m; ++i) {
            appendNameOnly(values);
            stream.readTaggedValue();
        }
    }
    count = static_cast<int32_t>(int64_t(count) - m);
}

void readCountedVisuValues(CC5VisuValueList& values, int32_t count)
{
    tagStream().requireElements(count);
    for (int32_t i = 0; i < count; ++i) {
        auto* value = new CC5VisuValue();
        values.append(value);
        value->read();
    }
}

const CC5VisuValue* findNamedVisuValue(const CC5VisuValueList& values, const char* name)
{
    if (!name)
        return nullptr;
    for (const CC5VisuValue* value : values) {
        const char* own = value->getName();
        if (own && std::strcmp(own, name) == 0)
            return value;
    }
    return nullptr;
}

bool hasNamedVisuValue(const CC5VisuValueList& values, const char* name)
{
    // Ten values are still searched, eleven are not. The limit applies here and not in
    // findNamedVisuValue, which showStateOfVisuValues calls for lists of any length.
    return values.count() < kSearchedValuesBelow && findNamedVisuValue(values, name) != nullptr;
}

int showStateOfVisuValues(const CC5VisuValueList& values)
{
    const CC5VisuValue* global = findNamedVisuValue(values, "VPGlobal");
    if (!global)
        return 1;
    const std::vector<uint8_t>& bytes = global->getBytes();
    // Data of fewer than two bytes gives 0, which counts as shown.
    const int b = bytes.size() > 1 ? bytes[1] : 0;
    // The upper four bits play no part: 8 is shown, 9 and 25 are hidden (0), and 10 gives -1.
    if (b % 16 <= 8)
        return 1;
    return b % 8 % 2 == 1 ? 0 : -1;  // 1, 3, 5 or 7 in the low three bits: hidden
}
