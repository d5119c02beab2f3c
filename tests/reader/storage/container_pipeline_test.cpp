/*
 * Runs whole documents through the container pipeline and checks which containers are handed to
 * their section readers, and in what order. A test sets the global reading switches, writes a
 * document from container fixtures and opens it; the pipeline then builds its tables and
 * dispatches the geometry first and the rest in table order. What gets through depends on the
 * switches, on the release index and on whether the container holds bytes. The results lie in
 * global tables, which the fixture clears after each test and some tests also clear between cases.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/cgm/cgm_topology_access.h"
#include "reader/features/feature_sections.h"
#include "reader/features/see_body_section.h"
#include "reader/storage/container_dispatch.h"
#include "reader/storage/container_file.h"
#include "reader/storage/container_pipeline.h"
#include "reader/storage/container_state.h"
#include "reader/storage/container_table.h"
#include "reader/storage/document_identification.h"
#include "reader/storage/reader_state.h"
#include "reader/util/byte_order.h"
#include "tests/reader/storage/part_document_fixture.h"

namespace {

using cv5test::ContainerFixture;
using cv5test::ContainerPlacement;
using cv5test::geometryStream;
using cv5test::productStream;
using cv5test::TemporaryFile;
using cv5test::writeDocument;

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

using Names = std::vector<std::string>;

const std::vector<uint8_t> kSeeBody = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The defaults are the state TearDown restores: geometry on, all else off. The tests fill this by
// position, so the order of the fields matters.
struct Switches {
    bool geometry = true;
    bool features = false;
    bool annotations = false;
    bool colourRecords = false;
};

// Writes to the reader state, which is separate from the container state. That is why tests can
// call this before open, which resets only the latter.
void apply(const Switches& switches)
{
    CC5ReaderState& state = readerState();
    state.geometryReading = switches.geometry;
    state.featureReading = switches.features;
    state.annotationReading = switches.annotations;  // no operation switches it off again
    state.cgrReading = switches.colourRecords;
}

class ContainerPipeline : public ::testing::Test {
protected:
    // Opens the document as the part document does: identification, then the pipeline.
    int open(const std::vector<ContainerFixture>& containers,
             const std::vector<cv5test::DirectoryStreamFixture>& streams = {})
    {
        // Held in a member so that the file outlives this call; some tests read from the document
        // again after the pipeline is done.
        file_ = writeDocument("part.CATPart", containers, streams);
        resetContainerState();
        int release = 0, extensionOk = 0;
        // Must come after the reset and before the pipeline: the release index it reads is the one
        // used when geometry reading is off.
        identifyCatiaFile(file_->path().c_str(), &release, &extensionOk);
        setDocumentPaths(file_->path().c_str(), nullptr);
        return openCatiaFile();
    }
    // Puts back each global the pipeline may have touched, including the error code and the byte
    // order flag, so that no test depends on the one before it.
    void TearDown() override
    {
        apply(Switches());
        releaseGeometryTable();
        resetContainerState();
        clearHandedOverContainers();
        releaseFeatureContainers();
        setReaderError(kReaderErrorNone);
        setByteSwapFlag(0);
    }
    std::unique_ptr<TemporaryFile> file_;
};

// The geometry stands third, so a test can tell "geometry first" from plain table order. The last
// two names belong to no section the pipeline hands over, so of 11 containers at most 9 appear in
// the results.
std::vector<ContainerFixture> everySection(const std::vector<uint8_t>& geometry = geometryStream())
{
    return {
        {"CATPrtCont", {1}},     {"CATSeeBodyCont", kSeeBody},   {"CGMGeom", geometry},
        {"CATMFBRP", {1}},       {"CATStdCont", {1}},            {"CATCGRCont", {1}},
        {"CATDrwCont", {1}},     {"CATTTRSCont", {1}},           {"CATProdCont", productStream(150)},
        {"CATOther", {1}},       {"CATMaterialCont", {1}, ContainerPlacement::Inline},
    };
}

TEST_F(ContainerPipeline, GeometryFirstThenTheOthersInTableOrder)
{
    Switches all;
    all.features = all.annotations = all.colourRecords = true;
    apply(all);
    EXPECT_EQ(open(everySection()), 0);
    EXPECT_EQ(getHandedOverContainers(), (Names{"CGMGeom", "CATPrtCont", "CATSeeBodyCont", "CATMFBRP", "CATStdCont",
                                               "CATCGRCont", "CATDrwCont", "CATTTRSCont", "CATProdCont"}));
    // The records are read, linked and decoded; the visible bodies are kept.
    ASSERT_EQ(getCgmRecordCount(), 2);
    EXPECT_EQ(getCgmRecordRef(0, 0), 1);
    EXPECT_EQ(classifyCgmGroup(0), kCgmGroupPoints);
    // A decoded record shows that the pipeline went beyond listing the records.
    EXPECT_NE(getCgmRecord(1)->decoded, nullptr);
    EXPECT_EQ(isSeeBodyId(1), 1);
    EXPECT_EQ(containerState().releaseIndex, 16);
}

TEST_F(ContainerPipeline, TheFileBytesGoOnceTheStreamsAreRead)
{
    const std::vector<uint8_t> product = productStream(150);
    EXPECT_EQ(open({{"CGMGeom", geometryStream()}, {"CATProdCont", product}}), 0);
    EXPECT_EQ(containerState().file, nullptr);
    // The tables stay, and a stream asked for later comes from the file opened again.
    ASSERT_EQ(getContainerCount(), 2);
    std::vector<uint8_t> bytes;
    // Looks the container up by name, so the test does not rely on its place in the table.
    const int prodCont = getContainerRecord(0)->name() == "CATProdCont" ? 0 : 1;
    EXPECT_EQ(readContainerBytes(prodCont, bytes), static_cast<int>(product.size()));
    EXPECT_EQ(bytes, product);
    // Reading a container again also puts the reopened file back into the state.
    EXPECT_NE(containerState().file, nullptr);
}

TEST_F(ContainerPipeline, SwitchesChooseTheSections)
{
    // The visible bodies and the product are handed over in each case. Features add CATPrtCont,
    // CATMFBRP and CATStdCont; annotations add CATDrwCont and CATTTRSCont. Colour records add
    // CATCGRCont only together with geometry: the last case switches them on without it, and the
    // container stays out.
    const struct {
        const char* what;
        Switches switches;
        Names handed;
    } cases[] = {
        {"defaults", {}, {"CGMGeom", "CATSeeBodyCont", "CATProdCont"}},
        {"features", {true, true, false, false},
         {"CGMGeom", "CATPrtCont", "CATSeeBodyCont", "CATMFBRP", "CATStdCont", "CATProdCont"}},
        {"annotations", {true, false, true, false},
         {"CGMGeom", "CATSeeBodyCont", "CATDrwCont", "CATTTRSCont", "CATProdCont"}},
        {"colour records", {true, false, false, true}, {"CGMGeom", "CATSeeBodyCont", "CATCGRCont", "CATProdCont"}},
        // Without geometry the release index is the one identification read.
        {"no geometry", {false, true, false, true},
         {"CATPrtCont", "CATSeeBodyCont", "CATMFBRP", "CATStdCont", "CATProdCont"}},
    };
    for (const auto& c : cases) {
        apply(c.switches);
        EXPECT_EQ(open(everySection()), 0) << c.what;
        EXPECT_EQ(getHandedOverContainers(), c.handed) << c.what;
        EXPECT_EQ(getCgmRecordCount(), c.switches.geometry ? 2 : 0) << c.what;
        // Drops the table before the next case, so a count of 2 or 0 belongs to that case and is
        // not left over.
        releaseGeometryTable();
    }
}

// All switches are on, yet the old release overrides them: even the product container, which needs
// no switch in newer documents, is left out.
TEST_F(ContainerPipeline, OldReleasesReadOnlyGeometryAndVisibleBodies)
{
    Switches all;
    all.features = all.annotations = all.colourRecords = true;
    apply(all);
    EXPECT_EQ(open(everySection(geometryStream("CXR5", false))), 0);
    EXPECT_EQ(getHandedOverContainers(), (Names{"CGMGeom", "CATSeeBodyCont"}));
    EXPECT_EQ(getCgmRecordCount(), 0);

    // Without geometry reading, a release index of 0 opens only the visible bodies.
    Switches noGeometry = all;
    noGeometry.geometry = false;
    apply(noGeometry);
    EXPECT_EQ(open(everySection(geometryStream("CXR5", false))), 0);
    EXPECT_EQ(getHandedOverContainers(), (Names{"CATSeeBodyCont"}));
}

TEST_F(ContainerPipeline, EmptyColourRecordsOfRelease12OpenTheFeatures)
{
    Switches colours;
    colours.colourRecords = true;
    // All-zero colour bytes count as empty, whether in a stream of 24 or inline in 16; a single
    // nonzero byte, as in the last case, keeps the features closed.
    const struct {
        std::vector<uint8_t> colourBytes;
        ContainerPlacement placement;
        Names handed;
    } cases[] = {
        {std::vector<uint8_t>(24, 0), ContainerPlacement::OwnStream,
         {"CGMGeom", "CATPrtCont", "CATCGRCont", "CATMFBRP", "CATStdCont"}},
        {std::vector<uint8_t>(16, 0), ContainerPlacement::Inline,
         {"CGMGeom", "CATPrtCont", "CATCGRCont", "CATMFBRP", "CATStdCont"}},
        {{0, 0, 1, 0}, ContainerPlacement::OwnStream, {"CGMGeom", "CATCGRCont"}},
    };
    for (const auto& c : cases) {
        apply(colours);
        // CATPrtCont comes before CATCGRCont here and is still handed over ahead of it. The colour
        // bytes must therefore be examined before the containers are dispatched in turn.
        const std::vector<ContainerFixture> containers = {
            {"CATPrtCont", {1}},
            {"CATCGRCont", c.colourBytes, c.placement},
            {"CGMGeom", geometryStream("V5R10", false)},
            {"CATMFBRP", {1}},
            {"CATStdCont", {1}},
        };
        EXPECT_EQ(open(containers), 0);
        EXPECT_EQ(containerState().releaseIndex, 12);
        EXPECT_EQ(getHandedOverContainers(), c.handed) << c.colourBytes.size();
        // The features were opened for this document alone; the user's switch still reads as off
        // afterwards.
        EXPECT_EQ(isFeatureReadingEnabled(), 0);
        releaseGeometryTable();
    }
}

TEST_F(ContainerPipeline, EveryGeometryContainerIsHandedOverFirst)
{
    cv5test::CgmStreamWriter second;
    // A single record, so the counts tell the cases apart: 2 means only the first stream was read,
    // 1 would mean only this one, and 3 both.
    second.addRecord(10, 7, second.payload().refs({}).float64s({0, 0, 0}));
    EXPECT_EQ(open({{"CATProdCont", productStream(150)},
                    {"CGMGeom", geometryStream()},
                    {"CGMGeom", second.build(), ContainerPlacement::Inline}}),
              0);
    EXPECT_EQ(getHandedOverContainers(), (Names{"CGMGeom", "CGMGeom", "CATProdCont"}));
    EXPECT_EQ(getCgmRecordCount(), 2);  // the table is built once
    EXPECT_EQ(getCgmRecordTag(1), 2);
}

// Covers the three ways of being empty: a stream without bytes, inline without bytes, and no place
// at all. The filled inline geometry shows that being inline is not itself the reason for
// skipping.
TEST_F(ContainerPipeline, EmptyContainersAreSkipped)
{
    EXPECT_EQ(open({{"CGMGeom", geometryStream(), ContainerPlacement::Inline},
                    {"CATSeeBodyCont", {}},
                    {"CATProdCont", {}, ContainerPlacement::Inline},
                    {"CATPrtCont", {}, ContainerPlacement::Nowhere}}),
              0);
    EXPECT_EQ(getHandedOverContainers(), (Names{"CGMGeom"}));
    EXPECT_EQ(getCgmRecordCount(), 2);
}

TEST_F(ContainerPipeline, DispatchComparesNamesExactly)
{
    // No document is opened here, so the index is set by hand. At 0 the product container would be
    // held back for its release, and the last check could not succeed.
    containerState().releaseIndex = 16;
    const uint8_t byte = 0;
    const char* const names[] = {"CGMGeomX", "cgmgeom", "CATSeeBody", "CATProdCont ", "", nullptr};
    for (const char* name : names)
        dispatchContainer(name, &byte, 1);
    EXPECT_TRUE(getHandedOverContainers().empty());
    // The exact name goes through with the same byte and state, so the others were refused for
    // their names alone.
    dispatchContainer("CATProdCont", &byte, 1);
    EXPECT_EQ(getHandedOverContainers(), (Names{"CATProdCont"}));
}

TEST_F(ContainerPipeline, UnreadableDocuments)
{
    setDocumentPaths("/nonexistent/folder/part.CATPart", nullptr);
    EXPECT_EQ(openCatiaFile(), -1);
    EXPECT_TRUE(getHandedOverContainers().empty());
}

TEST_F(ContainerPipeline, DocumentGoneAfterItsTablesWereRead)
{
    file_ = writeDocument("part.CATPart", {{"CGMGeom", geometryStream()},
                                           {"CATSeeBodyCont", kSeeBody, ContainerPlacement::Inline},
                                           {"CATProdCont", productStream(150)}});
    setDocumentPaths(file_->path().c_str(), nullptr);
    // Runs the table-building steps one by one, in place of openCatiaFile, so that the document
    // can vanish between building the tables and reading the contents. Each step works on what the
    // earlier ones left in the state, so the order must be kept.
    ASSERT_EQ(readFileDirectory(), 0);
    findSpecialStreams();
    readContainerTables();
    buildContainerTable();
    matchContainerStreams();
    // The kept file is gone too, so the document must be opened again.
    std::remove(file_->path().c_str());
    containerState().file.reset();
    // Capturing has to start before the call, and fetching the text ends it, so each message is
    // captured separately.
    CaptureStdout();
    EXPECT_EQ(readAllContainers(), -1);
    EXPECT_EQ(GetCapturedStdout(), "ERROR: Could not Open the CATIA File...");
    // Containers held inline are still handed over.
    EXPECT_EQ(getHandedOverContainers(), (Names{"CATSeeBodyCont"}));

    Switches annotations;
    annotations.annotations = true;
    apply(annotations);
    CaptureStdout();
    EXPECT_EQ(readDocumentProperties(), -1);
    EXPECT_EQ(GetCapturedStdout(), "ERROR: Could not Open the CATIA File...");
    apply(Switches());
    // With annotations off the call returns 0 although the document is still missing, so it does
    // not try to open it.
    EXPECT_EQ(readDocumentProperties(), 0);
}

TEST_F(ContainerPipeline, DocumentPropertiesAreReadWithAnnotations)
{
    Switches annotations;
    annotations.annotations = true;
    apply(annotations);
    // The name starts with a unit of value 1. The literal is split after it because C and A are
    // hex digits and would otherwise be taken into the escape.
    EXPECT_EQ(open({{"CGMGeom", geometryStream()}}, {{u"\x01" u"CATDocumentProperty", {1, 2, 3}}}), 0);
    EXPECT_EQ(readDocumentProperties(), 0);
}

}  // namespace
