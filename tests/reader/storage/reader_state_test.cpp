/*
 * Checks the reader's process-wide switches, codes and installed pointers through free functions,
 * so all the tests here share one state. Order matters: the first test expects untouched defaults
 * and must stay ahead of the ones that write. The later tests restore only part of what they
 * change: both pointers return to null and the error code to 0, but the export filter mode stays
 * at 1 and the last test leaves two switches on.
 */
#include <gtest/gtest.h>

#include "reader/storage/reader_state.h"

namespace {

TEST(ReaderState, StartsWithTheDocumentedValues)
{
    // Runs first in this program: nothing has touched the state yet.
    EXPECT_EQ(getTraceLog(), nullptr);
    EXPECT_EQ(getExportEntityCreator(), nullptr);
    EXPECT_EQ(getReaderError(), 0);
    EXPECT_EQ(isFeatureReadingEnabled(), 0);
    EXPECT_EQ(isGeometryReadingEnabled(), 1);
    EXPECT_EQ(isAnnotationReadingEnabled(), 0);
    EXPECT_EQ(isMainDataStreamReadingEnabled(), 0);
    EXPECT_EQ(isCgrReadingEnabled(), 0);
    EXPECT_EQ(getExportFilterMode(), -1);
    EXPECT_STREQ(getLibraryVersion(), "3.0 20060815");
    EXPECT_EQ(isDocumentInError(), 0);
    EXPECT_EQ(kNullId, static_cast<int32_t>(0x80000001u));
}

TEST(ReaderState, InstallersReturnThePreviousPointer)
{
    // Made-up addresses serve for identity only and are never dereferenced here. Each setter
    // returns the pointer it replaces, so one call checks the effect of the call before it.
    auto* log = reinterpret_cast<CC5TraceLog*>(0x10);
    auto* creator = reinterpret_cast<CC5ExportEntityCreator*>(0x20);
    EXPECT_EQ(setTraceLog(log), nullptr);
    EXPECT_EQ(setTraceLog(nullptr), log);
    EXPECT_EQ(setExportEntityCreator(creator), nullptr);
    EXPECT_EQ(getExportEntityCreator(), creator);
    EXPECT_EQ(setExportEntityCreator(nullptr), creator);
}

TEST(ReaderState, SwitchesAndCodesKeepTheirValues)
{
    EXPECT_EQ(enableFeatureReading(), 0);
    EXPECT_EQ(isFeatureReadingEnabled(), 1);
    EXPECT_EQ(disableFeatureReading(), 0);
    EXPECT_EQ(isFeatureReadingEnabled(), 0);
    EXPECT_EQ(disableGeometryReading(), 0);
    EXPECT_EQ(isGeometryReadingEnabled(), 0);
    EXPECT_EQ(enableGeometryReading(), 0);
    EXPECT_EQ(isGeometryReadingEnabled(), 1);
    // The value is stored as given: 3 reads back as 3, not as 1.
    setCgrReading(3);
    EXPECT_EQ(isCgrReadingEnabled(), 3);
    setCgrReading(0);
    setExportFilterMode(1);
    EXPECT_EQ(getExportFilterMode(), 1);
    setReaderError(kReaderErrorPartFeatures);
    EXPECT_EQ(getReaderError(), 2002);
    setReaderError(0);
}

TEST(ReaderState, ValueFormsOfTheOneWaySwitchesNeedNonZero)
{
    EXPECT_EQ(enableAnnotationReading(0), 0);
    EXPECT_EQ(isAnnotationReadingEnabled(), 0);
    EXPECT_EQ(enableAnnotationReading(1), 0);
    EXPECT_EQ(isAnnotationReadingEnabled(), 1);
    // Zero is no request to switch off: once on, the switch still reads 1.
    EXPECT_EQ(enableAnnotationReading(0), 0);
    EXPECT_EQ(isAnnotationReadingEnabled(), 1);
    EXPECT_EQ(enableMainDataStreamReading(0), 0);
    EXPECT_EQ(isMainDataStreamReadingEnabled(), 0);
    // Unlike the CGR switch, a non-zero value is reduced to 1, so 5 reads back as 1.
    EXPECT_EQ(enableMainDataStreamReading(5), 0);
    EXPECT_EQ(isMainDataStreamReadingEnabled(), 1);
}

}  // namespace
