#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "reader/cgm/cgm_record_table.h"
#include "reader/features/c5_attribute.h"
#include "reader/features/c5_data_object.h"
#include "reader/features/c5_feature.h"
#include "reader/features/c5_feature_container.h"
#include "reader/features/c5_feature_tree.h"
#include "reader/features/c5_visu_value.h"
#include "reader/features/feature_catalogs.h"
#include "reader/features/feature_sections.h"
#include "reader/storage/container_pipeline.h"
#include "reader/storage/container_state.h"
#include "reader/storage/document_identification.h"
#include "reader/storage/logical_streams.h"
#include "reader/storage/reader_state.h"
#include "reader/util/cgr_exception.h"
#include "reader/util/tag_stream.h"
#include "tests/support/corpus_documents.h"

namespace {

namespace fs = std::filesystem;

bool readNamedStream(const fs::path& path, const std::string& wanted, std::vector<uint8_t>& bytes)
{
    bool found = false;
    if (openContainerStreams(path.string().c_str()) == 0) {
        for (int i = 0; i < getStreamCount() && !found; ++i) {
            std::string name;
            getStreamName(i, name);
            found = name == wanted && readStream(i, bytes) > 0;
        }
    }
    closeContainerStreams();
    return found;
}

// Where the last pass of the load stopped.
int32_t loadEnd(const CC5FeatureContainer& container)
{
    const CC5SectionObject* last = container.getObjectAt(container.getObjectCount() - 1);
    return last->getExtensionOffset() + last->getExtensionLength();
}

struct SectionCounts {
    int typeDefinitions = 0;
    int recognisedCatalogs = 0;
    int attributes = 0;
    int visuValues = 0;
};

SectionCounts countSection(const CC5FeatureContainer& container, std::map<int, int>& definitionsByCatalog)
{
    SectionCounts counts;
    for (int i = 0; i < container.getFeatureCount(); ++i) {
        const CC5Feature* feature = container.getFeatureAt(i);
        counts.attributes += feature->getAttributeCount();
        counts.visuValues += feature->getVisuValueCount();
        if (feature->getTypeObject() == feature) {
            ++counts.typeDefinitions;
            ++definitionsByCatalog[feature->getCatalogIndex()];
            counts.recognisedCatalogs += feature->getCatalogIndex() != kUnknownCatalog;
        }
    }
    for (int i = 0; i < container.getDataObjectCount(); ++i)
        counts.visuValues += container.getDataObjectAt(i)->getVisuValueCount();
    return counts;
}

// The whole section was read: the directory up to its end (which may come
// before the announced count), and every pass up to the section's closing end
// marker. A part section ends with it; the product section of a product
// document may be padded to a whole unit of 8 bytes with whatever the writer's
// buffer held.
void expectWholeSection(const CC5FeatureContainer& container, const std::vector<uint8_t>& bytes, int unit)
{
    EXPECT_EQ(container.getStatus(), 1);
    EXPECT_GE(container.getHeaderVersion() + 129, 141);
    EXPECT_LE(container.getHeaderVersion() + 129, 154);
    EXPECT_NE(container.getByteOrderValue(), 0) << "written on a PC";
    ASSERT_GT(container.getObjectCount(), 0);
    EXPECT_LE(container.getObjectCount(), container.getAnnouncedObjectCount());
    const int32_t end = loadEnd(container);
    ASSERT_LT(end, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(bytes[size_t(end)], kMarkerEnd) << "at " << end << " of " << bytes.size();
    EXPECT_LT(bytes.size() - size_t(end) - 1, size_t(unit)) << "stopped at " << end << " of " << bytes.size();
}

void printFeatures(const std::string& document, const CC5FeatureContainer& container)
{
    int annotations = 0;
    for (int i = 0; i < container.getDataObjectCount(); ++i)
        annotations += container.getDataObjectAt(i)->isAnnotation();
    const CC5SectionObject* mainTool = container.getMainTool();
    std::cout << document << ": version " << container.getHeaderVersion() + 129 << ", "
              << container.getFeatureCount() << " features, " << container.getDataObjectCount()
              << " data objects (" << annotations << " annotations), main tool "
              << (mainTool && mainTool->getName() ? mainTool->getName() : "-") << "\n";
    for (int i = 0; i < container.getFeatureCount(); ++i) {
        const CC5Feature* feature = container.getFeatureAt(i);
        const char* name = feature->getName();
        const char* catalog = getCatalogName(feature->getCatalogIndex());
        const char* type = feature->getTypeName();
        std::cout << "  " << feature->getId() << " " << (name ? name : "-") << " #" << feature->getInstanceNumber()
                  << " " << catalog << "/" << (type ? type : "-") << "\n";
    }
}

class FeatureSectionCorpus : public ::testing::Test {
protected:
    void TearDown() override
    {
        releaseFeatureContainers();
        releaseGeometryTable();
        resetContainerState();
        disableFeatureReading();
        setReaderError(kReaderErrorNone);
    }
};

// Every release 14 part opened as the part document opens it loads its part
// section whole: every object through the attribute, type definition, value
// record and visual value readers, the main tool and the part feature, and a
// feature tree for each body it shows, the main body among them.
TEST_F(FeatureSectionCorpus, EveryRelease14PartLoadsItsPartSection)
{
    const std::vector<fs::path> parts = cv5test::corpusDocuments("r14", {".catpart"});
    if (parts.empty())
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot() / "r14";

    std::map<int, int> definitionsByCatalog;
    for (const fs::path& path : parts) {
        SCOPED_TRACE(path.string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(readNamedStream(path, "CATPrtCont", bytes)) << "no \"CATPrtCont\" stream";

        setReaderError(kReaderErrorNone);
        resetContainerState();
        enableFeatureReading();
        int release = 0, extensionOk = 0;
        ASSERT_EQ(identifyCatiaFile(path.string().c_str(), &release, &extensionOk), kFileKindPart);
        setDocumentPaths(path.string().c_str(), nullptr);
        ASSERT_EQ(openCatiaFile(), 0);
        EXPECT_EQ(getReaderError(), kReaderErrorNone);

        const CC5FeatureContainer* container = getPartContainer();
        ASSERT_NE(container, nullptr);
        expectWholeSection(*container, bytes, 1);
        const SectionCounts counts = countSection(*container, definitionsByCatalog);
        EXPECT_GT(counts.attributes, 0);
        EXPECT_GT(counts.visuValues, 0);
        EXPECT_GT(counts.typeDefinitions, 0);
        EXPECT_EQ(counts.recognisedCatalogs, counts.typeDefinitions);

        const CC5Feature* part = container->getPartFeature();
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->isOfKind(kCatalogMechMod, kTypeMechanicalPart));
        const CC5SectionObject* mainTool = container->getMainTool();
        ASSERT_NE(mainTool, nullptr);
        ASSERT_GT(container->getFeatureTreeCount(), 0);
        bool mainBodyHasTree = false;
        for (int t = 0; t < container->getFeatureTreeCount(); ++t) {
            const CC5Feature* body = container->getFeatureTreeAt(t)->getRoot();
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(isFeatureOfKind(body, kCatalogMechMod, kTypeMechanicalTool) ||
                        isFeatureOfKind(body, kCatalogMechMod, kTypeHybridBody));
            mainBodyHasTree = mainBodyHasTree || body == mainTool;
            const CC5Attribute* members = body->findAttribute("_FtrList");
            if (!members)
                continue;
            for (int m = 0; m < members->getIntCount(); ++m)
                EXPECT_NE(container->findObjectInList(members->getInt(m)), nullptr)
                    << "member " << members->getInt(m) << " of body " << body->getId();
        }
        EXPECT_TRUE(mainBodyHasTree) << "main tool " << mainTool->getId();
        printFeatures(path.filename().string(), *container);

        // The part's own product section, with its catalog manager.
        std::vector<uint8_t> productBytes;
        ASSERT_TRUE(readNamedStream(path, "CATProdCont", productBytes)) << "no \"CATProdCont\" stream";
        const CC5FeatureContainer* product = getProductContainer();
        ASSERT_NE(product, nullptr);
        expectWholeSection(*product, productBytes, 8);

        releaseFeatureContainers();
        releaseGeometryTable();
    }
    // Every part has its part feature and bodies from the mechanical modeler.
    EXPECT_GE(definitionsByCatalog[kCatalogMechMod], static_cast<int>(parts.size()));
    EXPECT_EQ(definitionsByCatalog.count(kUnknownCatalog), 0u);
}

// The product section of every release 14 product loads whole, as the product
// reader loads it, and names its product feature.
TEST_F(FeatureSectionCorpus, EveryRelease14ProductLoadsItsProductSection)
{
    const std::vector<fs::path> products = cv5test::corpusDocuments("r14", {".catproduct"});
    if (products.empty())
        GTEST_SKIP() << "no corpus of CATIA V5 documents at " << cv5test::corpusRoot() / "r14";

    std::map<int, int> definitionsByCatalog;
    for (const fs::path& path : products) {
        SCOPED_TRACE(path.string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(readNamedStream(path, "CATProdCont", bytes)) << "no \"CATProdCont\" stream";
        CC5FeatureContainer container;
        tagStream().attach(bytes.data(), &container, static_cast<int32_t>(bytes.size()));
        tagStream().setContainerKind(kProductSection);
        std::string error;
        try {
            container.loadContainer();
        } catch (const CC5CgrException& e) {
            error = e.getMessage();
        }
        tagStream().attach(nullptr, nullptr, 0);
        EXPECT_EQ(error, "");
        expectWholeSection(container, bytes, 8);
        const SectionCounts counts = countSection(container, definitionsByCatalog);
        EXPECT_EQ(counts.recognisedCatalogs, counts.typeDefinitions);
        ASSERT_NE(container.getPartFeature(), nullptr);
        EXPECT_TRUE(container.getPartFeature()->isOfKind(kCatalogProductModel, kTypeProduct));
        printFeatures(path.filename().string(), container);
    }
    EXPECT_EQ(definitionsByCatalog.count(kUnknownCatalog), 0u);
}

}  // namespace
