/*
 * Checks how a release tag is looked up as text and how the stream header's release and platform
 * are stored for later use. The header tests read a built stream, then look at the container
 * state, the byte swap flag and the names derived from them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "reader/cgm/cgm_release.h"
#include "reader/storage/container_state.h"
#include "reader/util/byte_order.h"
#include "tests/support/cgm_stream_writer.h"

namespace {

int indexOf(const std::string& text)
{
    // Passing the size lets a text with a zero byte inside arrive whole, as one case below needs.
    return findReleaseIndex(text.data(), text.size());
}

TEST(CgmRelease, IndexOfTagTexts)
{
    // The V5 releases found here sit at their number plus 2, such as V5R16 at 18. With 95 spaces
    // the tag takes bytes 96 to 100, so its last digit falls outside the 99 looked at; with 94 it
    // just fits.
    const struct {
        std::string text;
        int index;
    } cases[] = {
        {"V2R0", 1},
        {"CXR5", 7},
        {"CXR6", 8},
        {"V5R8", 10},
        {"V5R10", 12},
        {"V5R16", 18},
        {"  V5R14-HCN:012004", 16},  // as real parts write it
        {"  V5R18-FDN:102006", 0},   // later releases name no tag of the table
        {"  V5R19-JMA:112007", 0},
        {"2016Fall@3DExperience", 0},
        {"www.3ds.com/2009Fall", 0},
        {"", 0},
        {std::string("V5\0R16", 6), 0},           // the text ends at its first zero byte
        {std::string(95, ' ') + "V5R16", 0},      // only 99 bytes are looked at
        {std::string(94, ' ') + "V5R16", 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(indexOf(c.text), c.index) << '"' << c.text << '"';
    EXPECT_EQ(findReleaseIndex(nullptr, 4), 0);
}

class CgmReleaseHeader : public ::testing::Test {
protected:
    void TearDown() override
    {
        resetContainerState();
        // The swap flag is kept apart from the container state and needs its own reset, or the
        // big-endian pass would leave it at 1 for later tests.
        setByteSwapFlag(0);
    }
};

TEST_F(CgmReleaseHeader, StoresPlatformSwapFlagAndIndex)
{
    for (bool bigEndian : {false, true}) {
        cv5test::CgmStreamWriter writer;
        writer.bigEndian = bigEndian;
        writer.releaseTag = "V5R13";
        const std::vector<uint8_t> stream = writer.build();
        EXPECT_EQ(readCgmRelease(stream.data(), stream.size()), 15);
        EXPECT_EQ(containerState().releaseIndex, 15);
        EXPECT_EQ(containerState().platformByte, bigEndian ? 0 : 1);
        EXPECT_EQ(getByteSwapFlag(), bigEndian ? 1 : 0);
        EXPECT_STREQ(releaseName(), "Version 5 Release 13");
        EXPECT_STREQ(platformName(), bigEndian ? "Unix" : "PC");
    }
}

TEST_F(CgmReleaseHeader, ShortStreamStoresNothing)
{
    cv5test::CgmStreamWriter writer;
    const std::vector<uint8_t> stream = writer.build();
    for (size_t size : {size_t(0), size_t(5), size_t(12)}) {
        EXPECT_EQ(readCgmRelease(stream.data(), size), -1) << size;
        // Both values are still the defaults, so a failed read leaves no half-stored header.
        EXPECT_EQ(containerState().platformByte, -1);
        EXPECT_EQ(containerState().releaseIndex, 0);
    }
}

TEST_F(CgmReleaseHeader, NamesOfIndicesAndPlatforms)
{
    containerState().releaseIndex = 0;
    EXPECT_STREQ(releaseName(), "Unknown version");
    containerState().releaseIndex = 4;
    EXPECT_STREQ(releaseName(), "Version 5 Release 2 SP1");
    // An index past the end of the names gives the same text as index 0.
    containerState().releaseIndex = 99;
    EXPECT_STREQ(releaseName(), "Unknown version");
    containerState().platformByte = 7;
    EXPECT_STREQ(platformName(), "Unknown");
}

}  // namespace
