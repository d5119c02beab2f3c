/*
 * Checks the tables that map a catalog index to its name, identifier bytes and type names, and the
 * reader that turns a type-definition block into a catalog and type index. The table tests call
 * the lookups directly. The block tests write bytes with TagStreamWriter, and a SectionFixture
 * puts them behind tagStream(), the stream that readTypeDefinition reads from. The fixture must
 * therefore exist before a read, and a new one is built for each case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "reader/features/feature_catalogs.h"
#include "reader/util/cgr_exception.h"
#include "tests/reader/features/section_fixture.h"

using cv5test::kSentinel;
using cv5test::SectionFixture;
using cv5test::TagStreamWriter;

namespace {

// The mechanical modeler's identifier as CATIA writes it.
const uint8_t kMechModIdentifier[17] = {0x03, 0x09, 0xDC, 0x64, 0x11, 0x00, 0x00, 0x01, 0x1E,
                                        0x35, 0xDC, 0x47, 0xA1, 0x00, 0x00, 0x00, 0x01};

TEST(FeatureCatalogs, TypeNameTable)
{
    // The sum guards the size of the whole table: a name added or dropped in one catalog changes
    // it, even when that catalog's own loop still passes.
    int total = 0;
    for (int catalog = 0; catalog < kCatalogCount; ++catalog) {
        const int count = getCatalogTypeCount(catalog);
        total += count;
        for (int type = 0; type < count; ++type)
            EXPECT_GT(std::strlen(getCatalogTypeName(catalog, type)), 0u) << catalog << " " << type;
        // The first and last slot behind the used ones give an empty name, while an index outside
        // the slots gives null, so a caller has to handle both.
        EXPECT_STREQ(getCatalogTypeName(catalog, count), "");
        EXPECT_STREQ(getCatalogTypeName(catalog, kCatalogTypeSlots - 1), "");
        EXPECT_EQ(getCatalogTypeName(catalog, kCatalogTypeSlots), nullptr);
        EXPECT_EQ(getCatalogTypeName(catalog, -1), nullptr);
    }
    EXPECT_EQ(total, 898);
    EXPECT_EQ(getCatalogTypeName(kUnknownCatalog, 0), nullptr);

    // The total cannot notice two swapped names, so these entries tie constants and bare indices
    // to the exact position of a name.
    struct Named {
        int catalog;
        int type;
        const char* name;
    } named[] = {
        {kCatalogMechMod, kTypeMechanicalPart, "MechanicalPart"},
        {kCatalogMechMod, kTypeSolid, "Solid"},
        {kCatalogMechMod, kTypeMechanicalTool, "MechanicalTool"},
        {kCatalogMechMod, kTypeGeometricalSet, "GSMTool"},
        {kCatalogMechMod, kTypeHybridBody, "HybridBody"},
        {kCatalogPartDesign, kTypeHole, "Hole"},
        {kCatalogPartDesign, kTypeMirror, "Mirror"},
        {kCatalogPartDesign, kTypeAdd, "Add"},
        {kCatalogPartDesign, kTypeTrim, "Trim"},
        {kCatalogPartDesign, kTypeGenerativeTool, "GenerativeTool"},
        {kCatalogProductModel, kTypeProduct, "ASMPRODUCT"},
        {kCatalogProductModel, kTypeContextRepository, "PRDCTXREPO"},
        {kCatalogAxisSystem, kTypeAxisSystem, "AxisSystem"},
        {kCatalogHybridShape, 3, "03GSMZeroDim"},
        {kCatalogHybridShape, 14, "GSMpointOnCurve"},
        {kCatalogHybridShape, 187, "GSMAxisExplicit"},
        {kCatalogWireFrame2D, 19, "2DCstPointv"},
        {kCatalogWireFrame2D, 29, "ZDPointOnCurve"},
        {kCatalogLiterals, 257, "1_IN2S"},
        {kCatalogSimulation, 1, "CATSiMuGenSpec"},
    };
    for (const Named& n : named)
        EXPECT_STREQ(getCatalogTypeName(n.catalog, n.type), n.name);
    EXPECT_STREQ(getCatalogName(kCatalogMechMod), "CC5_MechMod_feat");
    EXPECT_STREQ(getCatalogName(kUnknownCatalog), "CC5_FEAT_UNKNOWN");
    EXPECT_EQ(getCatalogName(16), nullptr);
}

TEST(FeatureCatalogs, IdentifiersAreDistinct)
{
    std::set<std::vector<uint8_t>> identifiers;
    for (int catalog = 0; catalog < kCatalogCount; ++catalog) {
        const uint8_t* id = getCatalogIdentifier(catalog);
        // The set compares the bytes, not the pointers, so two catalogs sharing an identifier
        // would collapse into one entry and leave the size below kCatalogCount.
        identifiers.insert(std::vector<uint8_t>(id, id + kCatalogIdentifierSize));
        EXPECT_EQ(matchCatalogIdentifier(id, kCatalogIdentifierSize), catalog);
        EXPECT_EQ(matchCatalogIdentifier(id, kCatalogIdentifierSize - 1), kUnknownCatalog);
    }
    EXPECT_EQ(identifiers.size(), size_t(kCatalogCount));
    // The loop above takes the table's own bytes back to their index; this literal copy ties one
    // of them to known content.
    EXPECT_EQ(matchCatalogIdentifier(kMechModIdentifier, 17), kCatalogMechMod);
}

TEST(FeatureCatalogs, TypeDefinitionBlocks)
{
    struct Case {
        const uint8_t* identifier;
        int runLength;
        uint8_t typeIndex;
        int catalog;
    } cases[] = {
        {kMechModIdentifier, 17, 62, kCatalogMechMod},
        {kMechModIdentifier, 20, 4, kCatalogMechMod},  // the identifier is the start of a longer run
        {getCatalogIdentifier(kCatalogAxisSystem), 17, 2, kCatalogAxisSystem},
        {nullptr, 17, 9, kUnknownCatalog},
        {kMechModIdentifier, 16, 9, kUnknownCatalog},  // too short to hold an identifier
    };
    for (bool bigEndian : {false, true}) {
        for (const Case& c : cases) {
            TagStreamWriter w(bigEndian);
            w.typeDefinition(c.identifier, c.runLength, c.typeIndex).byte(kSentinel);
            SectionFixture section(w);
            // The leading byte 229 is taken here because readTypeDefinition starts behind it, at
            // the block's length.
            ASSERT_EQ(tagStream().readByte(), 229);
            CC5TypeDefinition type;
            readTypeDefinition(type);
            EXPECT_EQ(type.catalogIndex, c.catalog);
            EXPECT_EQ(type.typeIndex, c.typeIndex);
            // The sentinel must be next even when no catalog was recognised, so an unknown
            // identifier costs the type its catalog but not the position in the stream.
            EXPECT_EQ(tagStream().peekByte(), kSentinel);
        }
    }
    CC5TypeDefinition type;
    EXPECT_EQ(type.catalogIndex, kUnknownCatalog);
    EXPECT_EQ(type.typeIndex, -1);
}

TEST(FeatureCatalogs, RunsThatDoNotFitTheirBlockAreFormatErrors)
{
    // Each block starts at its four-byte length, low byte first. In the first, 30 bytes are
    // announced and one follows; in the second, 2 are announced and four follow.
    const std::vector<std::vector<uint8_t>> blocks = {
        {30, 0, 0, 0, 17},                                  // the block runs past the section
        {2, 0, 0, 0, 17, 0, 1, 9},                           // the runs are longer than the block
        {20, 0, 0, 0, 1, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // a skipped run of length 0
    };
    for (const std::vector<uint8_t>& block : blocks) {
        TagStreamWriter w;
        w.bytes(block);
        SectionFixture section(w);
        CC5TypeDefinition type;
        EXPECT_THROW(readTypeDefinition(type), CC5CgrException);
    }
}

}  // namespace
