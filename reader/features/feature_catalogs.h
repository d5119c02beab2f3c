#pragma once

#include <cstddef>
#include <cstdint>

// Every feature has a type: a catalog (the CATIA application that defines it)
// and a type index in that catalog. A feature that introduces a type carries a
// type definition block naming the catalog by a 17-byte identifier; later
// features refer to it as their type object.

constexpr int kCatalogCount = 15;
constexpr int kUnknownCatalog = 15;  // no identifier matched
constexpr int kCatalogTypeSlots = 500;
constexpr size_t kCatalogIdentifierSize = 17;

enum CC5Catalog : int {
    kCatalogHybridShape = 0,
    kCatalogUdfDesign = 1,
    kCatalogWireFrame3D = 2,
    kCatalogAxisSystem = 3,
    kCatalogRuleBase = 4,
    kCatalogLiterals = 5,
    kCatalogMaterial = 6,
    kCatalogBrepAccess = 7,
    kCatalogMechMod = 8,
    kCatalogPartDesign = 9,
    kCatalogProductModel = 10,
    kCatalogPartSketch = 11,
    kCatalogWireFrame2D = 12,
    kCatalogSimulation = 13,
    kCatalogCloudEditor = 14,
};

// Type indices that the feature model tests.
enum CC5MechModType : int {
    kTypeMechanicalPart = 4,  // the part feature
    kTypeSolid = 10,
    kTypeMechanicalTool = 62,  // a body
    kTypeGeometricalSet = 77,  // "GSMTool"
    kTypeHybridBody = 106,     // a body
};
enum CC5PartDesignType : int {
    kTypeHole = 29,
    kTypeMirror = 30,
    kTypeAdd = 47,  // boolean operations run from Add to Trim
    kTypeRemove = 48,
    kTypeIntersect = 49,
    kTypeAssemble = 50,
    kTypeTrim = 51,
    kTypeGenerativeTool = 60,
};
enum CC5ProductModelType : int {
    kTypeProduct = 2,  // "ASMPRODUCT"
    kTypeContextRepository = 19,  // "PRDCTXREPO"
};
constexpr int kTypeAxisSystem = 2;  // in the axis-system catalog

// "CC5_MechMod_feat" and the like; "CC5_FEAT_UNKNOWN" for kUnknownCatalog;
// null for any other index.
const char* getCatalogName(int catalog);
// The 17 identifier bytes of a catalog 0 to 14 in stream order; null otherwise.
const uint8_t* getCatalogIdentifier(int catalog);
// The first catalog whose identifier the bytes start with; kUnknownCatalog
// when none does or fewer than 17 bytes are given.
int matchCatalogIdentifier(const uint8_t* bytes, size_t size);
// The number of type names of a catalog 0 to 14 (0 otherwise).
int getCatalogTypeCount(int catalog);
// The type name at a catalog and type index: null for a catalog outside 0 to
// 14 or a type index outside 0 to 499; "" for a slot that names no type.
const char* getCatalogTypeName(int catalog, int typeIndex);

// The type that a type definition block gives its feature.
struct CC5TypeDefinition {
    int32_t typeIndex = -1;
    int32_t catalogIndex = kUnknownCatalog;
};

// Reads a catalog run of the given length at the cursor of the process-wide
// tagged stream: a run that starts with a known identifier sets the catalog.
// Returns whether one was recognised; the run is skipped in every case.
bool identifyCatalog(int runLength, CC5TypeDefinition& type);
// Reads a type definition block (the part after marker 229): int32 L, the
// catalog run, a skipped run, the type index byte and the rest of the L bytes.
// Runs that do not fit in the block are a format error.
void readTypeDefinition(CC5TypeDefinition& type);
