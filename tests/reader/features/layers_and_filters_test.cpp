/*
 * Writes layer and filter settings sections byte by byte, reads them through the shared tag stream
 * and checks what the resulting object holds. Most tests go through one path: create the reader's
 * global object, read the section into it, then fetch it, with the fixture deleting it afterwards.
 * Damaged or shortened sections must not throw and must leave what was complete before the damage.
 * The dictionary and settings walk test calls the readers directly on local objects, so it binds
 * and unbinds the stream itself and depends on the order of the reads.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reader/features/layers_and_filters.h"
#include "reader/util/tag_stream.h"
#include "tests/support/std_cont_writer.h"

namespace {

using cv5test::filterItem;
using cv5test::SettingsItem;
using cv5test::StdContWriter;
using Text = std::optional<std::string>;
using Keyed = std::vector<std::pair<std::string, Text>>;

// Both keys are also used as the beginning of longer keys below, which must not be taken for them.
const char* const kStdCurrent = "CATStdLayersAndFilters.Current.Filter";
const char* const kFilters = "CATStdLayersAndFilters.LayersFilters";

// The settings head up to the values mark.
StdContWriter settingsHead()
{
    // Ends right after the values mark, so a caller appends its objects directly. The 4 given to
    // the mark stays the same however many objects follow.
    StdContWriter writer;
    writer.header(1, {"CATStdLayersAndFilters"}).enumDictionary({}).typeDictionary({}).valuesMark(4);
    return writer;
}

// Current-filter objects in the given order, then the filter list.
std::vector<uint8_t> settingsWith(const Keyed& current, const std::vector<std::string>& filterNames)
{
    // An absent text is passed on as it is, giving an object that has its key but no string. The
    // filters get their name plus "*" as value, so "F1" has the value "F1*".
    StdContWriter writer = settingsHead();
    for (const auto& [key, text] : current)
        writer.stringObject(key, text);
    std::vector<SettingsItem> filters;
    for (const std::string& name : filterNames)
        filters.push_back(filterItem(name, name + "*"));
    writer.listObject(kFilters, "CATLayersFilter").itemList(filters).endMark();
    return writer.data();
}

// Creates, reads and fetches in that order, since fetching an object that was not read drops it.
// Calling it again starts afresh: the tables below expect nothing left from the case before. The
// caller does not delete the result; the fixture's TearDown does.
CC5LayersAndFilters* readSection(const std::vector<uint8_t>& bytes)
{
    createLayersAndFilters();
    EXPECT_NO_THROW(readLayersSection(bytes.data(), static_cast<int32_t>(bytes.size())));
    EXPECT_EQ(tagStream().getSize(), 0) << "the section's bytes stay bound after the read";
    CC5LayersAndFilters* layers = getLayersAndFilters();
    EXPECT_NE(layers, nullptr);
    return layers;
}

// An absent name becomes "(null)", because building a std::string from a null pointer is
// undefined.
std::vector<std::string> filterNames(const CC5LayersAndFilters& layers)
{
    std::vector<std::string> names;
    for (int i = 0; i < layers.getFilterCount(); ++i)
        names.push_back(layers.getFilterName(i) ? layers.getFilterName(i) : "(null)");
    return names;
}

// The settings object is global and would outlive a test, so it is deleted after each one;
// otherwise the test that starts by expecting no object would depend on the order of the tests.
class LayersAndFilters : public ::testing::Test {
protected:
    void TearDown() override { deleteLayersAndFilters(); }
};

// An exact name wins. Failing that, None, All and Current are looked for under their standard
// names among the first three filters, and at last get the fixed positions 0, 1 and 2. That
// position is not checked against the list: "Current" without filters gives 2 though the list is
// empty, so an index from here can lie past the end. Any other unknown name gives -1.
TEST_F(LayersAndFilters, TheCurrentFilterIsFoundByNameOrByItsStandardKind)
{
    const struct {
        const char* what;
        Keyed current;
        std::vector<std::string> filters;
        int index;
        Text name;
    } cases[] = {
        {"exact name", {{kStdCurrent, "All"}}, {"All", "Current"}, 0, "All"},
        {"None on its standard name", {{kStdCurrent, "None"}}, {"F1", "No filter applied"}, 1, "None"},
        {"All without All visible", {{kStdCurrent, "All"}}, {"F1", "F2"}, 1, "All"},
        {"All on its standard name", {{kStdCurrent, "All"}}, {"All visible"}, 0, "All"},
        {"Current without filters", {{kStdCurrent, "Current"}}, {}, 2, "Current"},
        {"standard names count among the first three only",
         {{kStdCurrent, "None"}}, {"a", "b", "c", "No filter applied"}, 0, "None"},
        {"a name no filter carries", {{kStdCurrent, "Mine"}}, {"All"}, -1, "Mine"},
        {"no current filter", {}, {"All"}, -1, std::nullopt},
        {"an absent name", {{kStdCurrent, std::nullopt}}, {"All"}, -1, std::nullopt},
        {"the Std key is read after the plain one, wherever it stands",
         {{kStdCurrent, "F1"}, {"CATLayersAndFilters.Current.Filter", "F2"}}, {"F1", "F2"}, 0, "F1"},
        {"the drafting key", {{"CATDftStdLayersAndFilters.Current.Filter", "F2"}}, {"F1", "F2"}, 1, "F2"},
        {"other keys are no current filter", {{"CATStdLayersAndFilters.Other", "F2"}}, {"F1", "F2"}, -1,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CC5LayersAndFilters* layers = readSection(settingsWith(c.current, c.filters));
        ASSERT_NE(layers, nullptr);
        EXPECT_EQ(filterNames(*layers), c.filters);
        EXPECT_EQ(layers->getCurrentFilterIndex(), c.index);
        // The name is kept even when the index is -1, as for "Mine". A null name is turned into
        // nullopt first, as a Text cannot be built from a null pointer.
        EXPECT_EQ(layers->getCurrentFilterName() ? Text(layers->getCurrentFilterName()) : std::nullopt, c.name);
    }
}

TEST_F(LayersAndFilters, SectionsGiveTheirFiltersLayersAndOtherItems)
{
    // A key followed by 0x46 0x45 0x6C is a longer key: its list is passed over.
    StdContWriter longer = settingsHead();
    // The decoys stand before the real objects, so a search that took the first occurrence of the
    // key's text would report "Decoy" for both the current filter and the list.
    longer.stringObject(std::string(kStdCurrent) + "FEl", "Decoy")
        .listObject(std::string(kFilters) + "FEl", "CATLayersFilter")
        .itemList({filterItem("Decoy", "?")})
        .stringObject(kStdCurrent, "F1")
        .listObject(kFilters, "CATLayersFilter")
        .itemList({filterItem("F1", "*")})
        .endMark();
    StdContWriter otherClass = settingsHead();
    // Neither the list nor its item has the filter class. The item is not lost but counted among
    // the other items, and its strings are checked at the end of the test.
    otherClass.listObject(kFilters, "Mine").itemList({{"Mine", {{"Name", 18, "M"}, {"Value", 18, "m"}}}}).endMark();
    StdContWriter plainClass = settingsHead();
    // Position decides, not the property's name: property 0 is no string, so the filter has no
    // name; property 1 gives the value "v"; and "late" at position 2 is ignored although it is
    // called "Name".
    plainClass.listObject(kFilters, "CATLayersFilter")
        .itemList({{"CATLayersFilter", {{"Number", 3, std::nullopt}, {"Value", 18, "v"}, {"Name", 18, "late"}}}})
        .endMark();
    StdContWriter noSettings;
    noSettings.header(1, {"CATLayersAndFilters"}).enumDictionary({}).valuesMark(0);
    // The settings as CATIA writes them, behind a header that counts none.
    const std::vector<uint8_t> full = cv5test::standardSettings({"All", {{"All", "*"}}}).data();
    // The first 12 bytes of the complete section are replaced by a header with a count of 0. The
    // rest is unchanged, so the empty result is due to the count alone.
    const size_t headerBytes = 12;
    StdContWriter countZero;
    countZero.header(0, {}).text(std::string(full.begin() + headerBytes, full.end()));
    StdContWriter noValues;
    noValues.header(1, {"CATStdLayersAndFilters"}).enumDictionary({});

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::pair<Text, Text>> filters;
        int layers;
        int others;
        Text current;
    } cases[] = {
        {"as CATIA writes them",
         cv5test::standardSettings({"All", {{"All", "*"}, {"Current", "$"}}, {"Basic geometry", "Extra"}}).data(),
         {{"All", "*"}, {"Current", "$"}}, 2, 0, "All"},
        {"a longer key is passed over", longer.data(), {{"F1", "*"}}, 0, 0, "F1"},
        {"without a layer list the filters are read once", settingsWith({}, {"F1"}), {{"F1", "F1*"}}, 0, 0,
         std::nullopt},
        {"items of another class", otherClass.data(), {}, 0, 1, std::nullopt},
        {"filters of the plain class; only string properties 0 and 1 count", plainClass.data(),
         {{std::nullopt, "v"}}, 0, 0, std::nullopt},
        {"the settings names end at a '_'", noSettings.data(), {}, 0, 0, std::nullopt},
        {"a settings count of 0", countZero.data(), {}, 0, 0, std::nullopt},
        {"no values mark", noValues.data(), {}, 0, 0, std::nullopt},
        {"an empty section", {}, {}, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Even the empty section counts as read: the object exists afterwards and simply holds
        // nothing.
        CC5LayersAndFilters* layers = readSection(c.bytes);
        ASSERT_NE(layers, nullptr);
        std::vector<std::pair<Text, Text>> filters;
        for (int i = 0; i < layers->getFilterCount(); ++i) {
            const char* name = layers->getFilterName(i);
            const char* value = layers->getFilterValue(i);
            filters.emplace_back(name ? Text(name) : std::nullopt, value ? Text(value) : std::nullopt);
        }
        EXPECT_EQ(filters, c.filters);
        EXPECT_EQ(layers->getLayerCount(), c.layers);
        EXPECT_EQ(layers->getOtherItemCount(), c.others);
        EXPECT_EQ(layers->getCurrentFilterName() ? Text(layers->getCurrentFilterName()) : std::nullopt, c.current);
        // The count is the first index out of range. It and -1 give null, so a caller may probe
        // without checking the range first.
        EXPECT_EQ(layers->getFilterName(layers->getFilterCount()), nullptr);
        EXPECT_EQ(layers->getFilterValue(-1), nullptr);
    }
    // Read again because the last case of the loop has left the result of an empty section behind.
    const CC5LayerSettingsItem* other = readSection(otherClass.data())->getOtherItem(0);
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other->getFilter().getFilterName(), "M");
    EXPECT_STREQ(other->getFilter().getClassName(), "Mine");
}

TEST_F(LayersAndFilters, SectionsCutShortKeepTheCompleteItems)
{
    const std::vector<uint8_t> full =
        cv5test::standardSettings({"All", {{"All", "*"}, {"Current", "$"}}}).data();
    const std::string asText(full.begin(), full.end());
    // The last occurrence is the class name of the second filter item. The name has 38 characters,
    // so a cut 50 bytes after its start falls 12 bytes behind its end, inside the item, while a
    // cut 4 bytes before it leaves the first filter whole.
    const size_t secondFilter = asText.rfind("CATStdLayersAndFilters.CATLayersFilter");
    StdContWriter countPastEnd = settingsHead();
    // The list claims 5 items and holds 2. Both complete ones are kept.
    countPastEnd.listObject(kFilters, "CATLayersFilter").itemList({filterItem("A", "*"), filterItem("B", "$")}, 5);
    StdContWriter propertiesPastEnd = settingsHead();
    // The only item claims a million properties and the bytes end there, so it never becomes
    // complete and no filter is kept.
    propertiesPastEnd.listObject(kFilters, "CATLayersFilter")
        .byte('N')
        .int32(1)
        .name("CATLayersFilter")
        .int32(1000000);
    StdContWriter badLength = settingsHead();
    // The damage comes after a complete list, which therefore stays.
    badLength.listObject(kFilters, "CATLayersFilter").itemList({filterItem("A", "*")}).int32(-7).int32(0);
    StdContWriter hugeDoubles = settingsHead();
    // 0x10000000 doubles of 8 bytes are 2^31 bytes, one more than a signed 32-bit size can hold,
    // so a length check that multiplies in 32 bits would overflow. The current filter before it is
    // kept.
    hugeDoubles.stringObject(kStdCurrent, "A").name("Doubles").byte(0).int32(1).byte(0).byte(71).int32(0x10000000);

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::string> filters;
        Text current;
    } cases[] = {
        {"inside the second filter", std::vector<uint8_t>(full.begin(), full.begin() + secondFilter + 50),
         {"All"}, "All"},
        {"just before the second filter", std::vector<uint8_t>(full.begin(), full.begin() + secondFilter - 4),
         {"All"}, "All"},
        {"inside the header", std::vector<uint8_t>(full.begin(), full.begin() + 20), {}, std::nullopt},
        {"a list count past the end", countPastEnd.data(), {"A", "B"}, std::nullopt},
        {"a property count past the end", propertiesPastEnd.data(), {}, std::nullopt},
        {"a negative name length after the list", badLength.data(), {"A"}, std::nullopt},
        {"a double count past the end", hugeDoubles.data(), {}, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // readSection also expects that nothing is thrown, so each of these sections has to end
        // the reading quietly.
        CC5LayersAndFilters* layers = readSection(c.bytes);
        ASSERT_NE(layers, nullptr);
        EXPECT_EQ(filterNames(*layers), c.filters);
        EXPECT_EQ(layers->getCurrentFilterName() ? Text(layers->getCurrentFilterName()) : std::nullopt, c.current);
    }
}

TEST_F(LayersAndFilters, AnObjectWhoseSectionWasNeverReadIsDropped)
{
    EXPECT_EQ(getLayersAndFilters(), nullptr) << "no object";
    createLayersAndFilters();
    // Fetching is not a plain read: this call deletes the unread object, and the next one finds
    // none at all.
    EXPECT_EQ(getLayersAndFilters(), nullptr) << "created, not read";
    EXPECT_EQ(getLayersAndFilters(), nullptr) << "and gone";
    // A section handed over outside a part document has an object to go to.
    const std::vector<uint8_t> bytes = settingsWith({{kStdCurrent, "All"}}, {"All"});
    // Called directly, not through readSection, because that would create the object first; here
    // the read has to make its own.
    readLayersSection(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_NE(getLayersAndFilters(), nullptr);
    EXPECT_EQ(getLayersAndFilters()->getFilterCount(), 1);
}

// What a file dump writes, as text.
template <typename Dump>
std::string dumped(Dump dump)
{
    std::FILE* file = std::tmpfile();
    dump(file);
    // The position after the dump is the length of the text, so it is taken before the rewind. The
    // rewind is needed in any case, as C requires repositioning between writing to a stream and
    // reading from it.
    std::string text(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
    return text;
}

TEST_F(LayersAndFilters, DictionariesAndTheWholeSettingsWalk)
{
    StdContWriter dictionaries;
    dictionaries.enumDictionary({{"Colors", 7, {"Red", "Green"}}, {"Empty", 3, {}}})
        .typeDictionary({{"CATStdLayersAndFilters.CATLayersFilter", 1, {"Name", "Value"}}});
    CC5LayersAndFilters layers;
    tagStream().setBuffer(dictionaries.data().data(), dictionaries.size());
    // Both reads use the one cursor of the shared stream: the type dictionary starts where this
    // one stops, so they cannot change places. atEnd then shows that the two together used up
    // every byte.
    EXPECT_EQ(layers.readEnumDictionary(), 2);
    EXPECT_EQ(layers.readTypeDictionary(), 1);
    EXPECT_TRUE(tagStream().atEnd());
    ASSERT_EQ(layers.getEnumEntryCount(), 2);
    EXPECT_EQ(layers.getEnumEntry(0)->valueNames, (std::vector<Text>{"Red", "Green"}));
    EXPECT_EQ(layers.getTypeEntry(0)->memberFlag, 1);
    EXPECT_EQ(layers.getTypeEntry(1), nullptr);
    // The text is compared to the byte, including the integer that appears twice per entry and the
    // heading of an entry without values.
    EXPECT_EQ(dumped([&](std::FILE* f) { layers.dumpEnumDictionary(f); }),
              "ENM object Count =2\n====================\n\n"
              "\n 1)ENM Type Name = Colors\n  dummy Int  = 7\n dummy Int  = 7\nRed\nGreen\n\n\n"
              "\n 2)ENM Type Name = Empty\n  dummy Int  = 3\n dummy Int  = 3\n\n\n");
    EXPECT_EQ(dumped([&](std::FILE* f) { layers.dumpTypeDictionary(f); }),
              "TYP object Count =1\n====================\n\n"
              "\n 1)TYP Type Name = CATStdLayersAndFilters.CATLayersFilter\n  dummy Int  = 1\nName\nValue\n\n\n");

    // A dictionary cut short keeps its complete entries.
    const std::vector<uint8_t> cut(dictionaries.data().begin(), dictionaries.data().begin() + 50);
    CC5LayersAndFilters partial;
    tagStream().setBuffer(cut.data(), static_cast<int32_t>(cut.size()));
    // The return value is -1, not the number read so far; only getEnumEntryCount tells that
    // "Colors" was kept and the cut "Empty" was not.
    EXPECT_EQ(partial.readEnumDictionary(), -1);
    EXPECT_EQ(partial.getEnumEntryCount(), 1);

    // The walk over every object, from the cursor after the values mark's '_'.
    auto values = [](int32_t count) {
        // Leaves out the '_' before "VAL", since the walk starts with the cursor already behind
        // it.
        StdContWriter writer;
        writer.text("VAL").int32(count);
        return writer;
    };
    StdContWriter three = values(3);
    // A '_' may stand between two objects, as after the first, or be missing, as after the second.
    // It is not counted: the walk gives 3.
    three.stringObject(kStdCurrent, "F1").byte('_').intObject("Layer", 1).stringObject("Other", "x").text("_END");
    StdContWriter none = values(0);
    none.byte('_');
    StdContWriter leadingMark = values(1);
    leadingMark.byte('_').intObject("Layer", 1).text("_END");
    // Two objects are announced, but the second ends after its name, so the walk reports -1
    // instead of the one it completed.
    StdContWriter cutShort = values(2);
    cutShort.intObject("Layer", 1).name("Cut");
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int result;
        Text current;
    } walks[] = {
        {"three objects", three.data(), 3, "F1"},
        {"no objects", none.data(), 0, std::nullopt},
        {"a mark before the first object", leadingMark.data(), 1, std::nullopt},
        {"cut short", cutShort.data(), -1, std::nullopt},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.what);
        CC5LayersAndFilters walked;
        tagStream().setBuffer(w.bytes.data(), static_cast<int32_t>(w.bytes.size()));
        EXPECT_EQ(walked.readAllSettings(), w.result);
        EXPECT_EQ(walked.getCurrentFilterName() ? Text(walked.getCurrentFilterName()) : std::nullopt, w.current);
        // After a failed walk the cursor may stand anywhere, so the end is checked only for the
        // others.
        if (w.result >= 0)
            EXPECT_TRUE(tagStream().atEnd());
    }
    // The stream is shared and was last bound to bytes owned by this test, so it is unbound before
    // they are destroyed.
    tagStream().setBuffer(nullptr, 0);
}

}  // namespace
