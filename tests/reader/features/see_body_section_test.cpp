/*
 * Checks the stored list of body tags through storing, lookup and clearing. The helper section
 * builds the bytes, each list as a count followed by its tags, and store hands them over and
 * expects success. Lookups then go to state shared by the whole process, which the fixture clears
 * after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reader/features/see_body_section.h"
#include "reader/storage/container_state.h"
#include "reader/util/null_id.h"

namespace {

// Counts and tags little-endian, as stored.
std::vector<uint8_t> section(const std::vector<std::vector<int32_t>>& lists)
{
    std::vector<uint8_t> bytes;
    const auto put = [&](int32_t value) {
        // Lowest byte first: 1000 becomes E8 03 00 00. The unsigned cast keeps the shift well
        // defined for negative tags, so -3 becomes FD FF FF FF.
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * k)));
    };
    for (const auto& list : lists) {
        put(static_cast<int32_t>(list.size()));
        for (int32_t tag : list)
            put(tag);
    }
    return bytes;
}

void store(const std::vector<uint8_t>& bytes)
{
    EXPECT_EQ(storeSeeBodySection(bytes.data(), static_cast<int32_t>(bytes.size())), 0);
}

class SeeBodySection : public ::testing::Test {
protected:
    void TearDown() override { clearSeeBodySection(); }
};

TEST_F(SeeBodySection, NothingStoredSeesNothing)
{
    EXPECT_EQ(isSeeBodyId(0), 0);
    EXPECT_EQ(isSeeBodyId(5), 0);
    const uint8_t byte = 1;
    EXPECT_EQ(storeSeeBodySection(&byte, 0), kNullId);
    EXPECT_EQ(storeSeeBodySection(nullptr, 4), kNullId);
    EXPECT_EQ(isSeeBodyId(0), 0);
}

TEST_F(SeeBodySection, TagsOfAnyListAreSeen)
{
    // Three empty lists are twelve zero bytes, and none of them may pass for a tag 0.
    store(section({{}, {}, {}}));
    EXPECT_EQ(isSeeBodyId(0), 0);

    store(section({{5, 9}, {}, {2}}));
    for (int32_t tag : {5, 9, 2})
        EXPECT_EQ(isSeeBodyId(tag), 1) << tag;
    for (int32_t tag : {7, 0, -5})
        EXPECT_EQ(isSeeBodyId(tag), 0) << tag;

    // Unsorted lists are searched through; negative tags order as signed.
    store(section({{-3, 8}, {3, 1}, {}}));
    EXPECT_EQ(isSeeBodyId(1), 1);
    EXPECT_EQ(isSeeBodyId(-3), 1);
}

TEST_F(SeeBodySection, TheStoredCopyIsPrivate)
{
    std::vector<uint8_t> bytes = section({{4}, {}, {}});
    store(bytes);
    bytes.assign(bytes.size(), 0);
    EXPECT_EQ(isSeeBodyId(4), 1);
    resetContainerState();
    EXPECT_EQ(isSeeBodyId(4), 0);
}

TEST_F(SeeBodySection, CountsPastTheSectionHoldTheTagsThatFit)
{
    // The first list says 1000 tags and holds two; there is no room for the others.
    std::vector<uint8_t> bytes = section({{6, 7}});
    // 0x03E8 is 1000; the two upper bytes of the count are already zero.
    bytes[0] = 0xE8;
    bytes[1] = 0x03;
    store(bytes);
    EXPECT_EQ(isSeeBodyId(6), 1);
    EXPECT_EQ(isSeeBodyId(7), 1);

    // Negative and huge counts, and a section cut inside a count.
    store(section({{}, {}, {}}));
    for (int32_t count : {-1, INT32_MAX, INT32_MIN}) {
        std::vector<uint8_t> bad = section({{6}, {7}});
        // Overwrites only the first count; the tags 6 and 7 stay in the bytes.
        for (int k = 0; k < 4; ++k)
            bad[static_cast<size_t>(k)] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * k));
        store(bad);
        EXPECT_EQ(isSeeBodyId(12345), 0) << count;
    }
    // One whole list holding the tag 9, then two bytes of a count that needs four.
    const std::vector<uint8_t> cut = {1, 0, 0, 0, 9, 0, 0, 0, 1, 0};
    store(cut);
    EXPECT_EQ(isSeeBodyId(9), 1);
}

}  // namespace
