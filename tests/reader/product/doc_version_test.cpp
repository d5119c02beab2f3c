/*
 * Checks how the minimal version and the build level are read from the bytes of a property set. A
 * writer lays out the set, with switches for byte order, kind, entry count and length, and the
 * result is parsed from a byte buffer into two texts. Texts that are not found keep their
 * defaults, "CATIAV5" and an empty string, so a refused set looks the same as an empty one. The
 * last test goes through a product file on disk instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reader/product/c5_doc_version.h"
#include "reader/product/c5_product_reader.h"
#include "reader/storage/reader_state.h"
#include "reader/util/byte_buffer.h"
#include "tests/reader/product/product_fixture.h"
#include "tests/support/property_set_writer.h"

using namespace cv5test;

namespace {

// Holds copies of the two texts, so they remain valid after the parsed object in read is gone.
struct Versions {
    std::string minimal;
    std::string build;
};

Versions read(const std::vector<uint8_t>& bytes)
{
    CUtByteBuffer buffer(bytes);
    const CC5DocVersion version(buffer);
    return {version.getMinimalVersion(), version.getBuildLevel()};
}

// Makes an entry that carries a number. Its text is left at the default, so it suits types 2 and 3
// and the unknown types.
PropertyEntryFixture entry(const std::string& key, int32_t type, int32_t number = 0)
{
    PropertyEntryFixture e;
    e.key = key;
    e.type = type;
    e.number = number;
    return e;
}

TEST(DocVersion, EntriesOfTheSummarySet)
{
    PropertySetWriter bigEndian = summaryInformation("CATIAV5R16", "05-11-2005.09.00");
    bigEndian.bigEndian = true;
    // The values of types 2 and 3 are stepped over, so that entries after
    // them are still found.
    PropertySetWriter stampsFirst;
    // Both numeric entries come before the texts. If either were stepped over by the wrong size,
    // the next key would be read from the wrong place and the versions would be lost.
    stampsFirst.add(entry("OMBDocument_0001", 3, 0x59772e50)).add(entry("Flags", 2, 7));
    stampsFirst.text("CATBuildLevel", "07-28-2004.11.54").text("MinimalVersionToRead", "CATIAV5R14");
    PropertySetWriter onlyBuild;
    // The minimal version has no entry here and keeps its default, while the build level is still
    // taken.
    onlyBuild.text("CATBuildLevel", "B1");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Versions expected;
    } cases[] = {
        {"as CATIA writes it", summaryInformation("CATIAV5R14", "07-28-2004.11.54").build(),
         {"CATIAV5R14", "07-28-2004.11.54"}},
        {"big-endian numbers", bigEndian.build(), {"CATIAV5R16", "05-11-2005.09.00"}},
        {"stamps before the versions", stampsFirst.build(), {"CATIAV5R14", "07-28-2004.11.54"}},
        {"a build level alone", onlyBuild.build(), {"CATIAV5", "B1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Versions got = read(c.bytes);
        EXPECT_EQ(got.minimal, c.expected.minimal);
        EXPECT_EQ(got.build, c.expected.build);
    }
    const CC5DocVersion empty;
    EXPECT_STREQ(empty.getMinimalVersion(), "CATIAV5");
    EXPECT_STREQ(empty.getBuildLevel(), "");
}

// What cannot be read whole leaves the texts as they were; nothing reads
// outside the bytes or loops over a count the bytes cannot hold.
TEST(DocVersion, RefusedSetsAndEntries)
{
    // The entry itself is well formed; the set is passed over because of its name and kind, before
    // the entries matter.
    PropertySetWriter flags("CATProjectFlags");
    flags.kind = 1;
    flags.text("MinimalVersionToRead", "CATIAV5R14");
    PropertySetWriter laterKind = summaryInformation("CATIAV5R28", "02-27-2019.20.00");
    laterKind.kind = 3;
    PropertySetWriter hugeCount = summaryInformation("CATIAV5R14", "B");
    // The count claims far more entries than the bytes hold. Nothing is taken from such a set, not
    // even the entries that are present.
    hugeCount.countOverride = 0x7fffffff;
    PropertySetWriter negativeCount = summaryInformation("CATIAV5R14", "B");
    negativeCount.countOverride = -1;
    PropertySetWriter unknownType;
    // The size of a value of unknown type is not known, so reading cannot continue after it. The
    // version in front is kept and the build level behind it is lost.
    unknownType.text("MinimalVersionToRead", "CATIAV5R14").add(entry("Odd", 7, 5)).text("CATBuildLevel", "B");
    PropertySetWriter cut = summaryInformation("CATIAV5R14", "07-28-2004.11.54");
    const std::vector<uint8_t> whole = cut.build();
    const std::string level = "07-28";
    // Cuts the bytes three characters into the build level, after "07-". The length stored for the
    // text then exceeds what is left, so the partial text is dropped, while the version before it
    // stays.
    cut.truncateTo = size_t(std::search(whole.begin(), whole.end(), level.begin(), level.end()) - whole.begin()) + 3;
    PropertySetWriter badLength;
    PropertyEntryFixture negative;
    negative.key = "MinimalVersionToRead";
    negative.text = "CATIAV5R14";
    // A length below zero gives no position for the next entry, so the valid build level behind it
    // is not read either.
    negative.textLengthOverride = -4;
    badLength.add(negative).text("CATBuildLevel", "B");
    PropertySetWriter longLength;
    // Copied from the negative case, so the key and text are the same and only the length differs.
    PropertyEntryFixture tooLong = negative;
    tooLong.textLengthOverride = 4000;
    longLength.add(tooLong);
    PropertySetWriter numberedVersion;
    // The keys are the right ones, but the values are numbers, so they may not be taken as texts.
    numberedVersion.add(entry("CATBuildLevel", 2, 14)).add(entry("MinimalVersionToRead", 3, 14));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Versions expected;
    } cases[] = {
        {"a set of another kind", flags.build(), {"CATIAV5", ""}},
        {"the layout of later releases", laterKind.build(), {"CATIAV5", ""}},
        {"more entries than bytes", hugeCount.build(), {"CATIAV5", ""}},
        {"a negative count", negativeCount.build(), {"CATIAV5", ""}},
        {"an entry of unknown type ends the entries", unknownType.build(), {"CATIAV5R14", ""}},
        {"bytes ending inside the build level", cut.build(), {"CATIAV5R14", ""}},
        {"a negative text length", badLength.build(), {"CATIAV5", ""}},
        {"a text longer than the bytes", longLength.build(), {"CATIAV5", ""}},
        {"values that are no texts", numberedVersion.build(), {"CATIAV5", ""}},
        {"no bytes", {}, {"CATIAV5", ""}},
        {"the first byte alone", {1}, {"CATIAV5", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Versions got = read(c.bytes);
        EXPECT_EQ(got.minimal, c.expected.minimal);
        EXPECT_EQ(got.build, c.expected.build);
    }
}

TEST(DocVersion, TheProductReaderLeavesItsVersionSlotEmpty)
{
    // Starts from error 0, so a value left by an earlier test does not carry over.
    setReaderError(0);
    // Declared before the reader, so the folder is destroyed after it and the file is still there
    // while the reader lives.
    TemporaryFolder folder;
    ProductFile file;
    file.propertySets = summaryInformation("CATIAV5R14", "07-28-2004.11.54").build();
    file.write(folder.file("v.CATProduct"));
    CC5ProductReader reader(folder.file("v.CATProduct"));
    ASSERT_EQ(reader.readRootDocument(), 1);
    // The release is available as a number although the version object is null, so callers must
    // test the pointer before using it.
    EXPECT_EQ(reader.getRelease(), 14);
    EXPECT_EQ(reader.getDocVersion(), nullptr);
}

}  // namespace
