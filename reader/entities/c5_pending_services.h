#pragma once
// Services of the storage, feature, geometric-record and tessellation layers
// that the entities and the part document call, and that are not part of this
// build yet. Each answers what the real service answers for a document that
// holds none of that data (no record, no object, no colour, no layer), so the
// entities and their walks work unchanged over an empty document. A service
// moves out of here when its layer is built.

#include <cstdint>
#include <vector>

class CC5Entity;
class CC5PartEntity;
class CC5SkinEntity;

// --- Geometric record table of the open part -------------------------------

// The record's tag; a negative index as it is, an index past the table kNullId.
int32_t getCgmRecordTag(int32_t record);
int32_t getCgmRecordRefCount(int32_t record);
// Reference i of the record, kNullId when i is outside the references.
int32_t getCgmRecordRef(int32_t record, int32_t i);
int32_t getCgmRecordFirstRefTag(int32_t record);
// Tag of the first referrer of the record's first referrer.
int32_t getCgmGrandparentTag(int32_t record);
int32_t getNestedPointRecord(int32_t record);
// Entity code of the nested point: 10, 11, 12, or kNullId.
int32_t getNestedPointType(int32_t record);
int32_t getBasisCurveType(int32_t record);
int32_t getFirstRefSurfaceType(int32_t record);
// 0 when the record is flagged by its layout record, else isSeeBodyId(tag).
int32_t isCgmRecordInSeeBodyCont(int32_t record, int32_t tag);

int32_t getCgmGroupCount();
int32_t getCgmGroupRecord(int32_t i);
// Kind 1 (points) to 4 (solids) of a group record by its members; 5 mixed.
int32_t classifyCgmGroup(int32_t record);
int32_t getCgmGroupItemCount(int32_t record);
// The group's items; their count.
int32_t copyCgmGroupItems(int32_t record, std::vector<int32_t>& items);

int32_t getCgmBodyCount();
int32_t getCgmBodyRecord(int32_t i);
int32_t getCgmBodyBox(int32_t record, double box[6]);

int32_t getCgmAxisSystemCount();
int32_t getCgmAxisSystemRecord(int32_t i);
int32_t getAxisSystemOrigin(int32_t record, double out[3]);
int32_t getAxisSystemXAxis(int32_t record, double out[3]);
int32_t getAxisSystemYAxis(int32_t record, double out[3]);
int32_t getAxisSystemZAxis(int32_t record, double out[3]);

// 0 when the point record gives its coordinates.
int32_t getPointCoordinates(int32_t record, double out[3]);

int32_t getMeshRecordType(int32_t record);
int32_t findCgmRecordRefOfType(int32_t type, int32_t record);
// The record's references of the type; their number.
int32_t getCgmRecordRefsOfType(int32_t type, int32_t record, std::vector<int32_t>& refs);
int32_t copyMeshVertexGroupFlags(int32_t record, std::vector<int16_t>& flags);
int32_t copyMeshVertexGroupIndices(int32_t record, std::vector<int32_t>& indices);
int32_t getMeshVertexSetPoint(int32_t record, int32_t index, float out[3]);
int32_t getMeshTriangleSetCount(int32_t record);
int32_t getMeshTriangleVertexIds(int32_t record, int32_t i, int32_t out[3]);

// "Version 5 Release N" of the open part, "Unknown version" when none.
const char* releaseName();
const char* platformName();  // "PC", "Unix" or "Unknown"

// --- Feature model and naming records of the open part ---------------------

// Feature object id of a record's tag; -1 when none.
int32_t getObjectIdOfCgmTag(int32_t tag);
// A new[]'ed display name of the object (the caller deletes it), null when unknown.
char* getFeatureDisplayName(int32_t objectId, bool solid);
// Whether the tag is listed in the part's "CATSeeBodyCont" section.
int isSeeBodyId(int32_t tag);
// 1 active, 0 inactive.
int isBodyActive(int32_t tag);
// 1 when faces and points take their colours from the cell visual records.
int useCellVisuColors();
// Colour of kind 0 points, 1 lines, 2 meshes of the B-rep cell with the tag's
// feature, default (243, 254, 177); 1 when the cell's feature was found.
int getCellVisuColor(int32_t tag, int rgb[3], int kind);

// --- Colour records of the part ("CATCGRCont") ------------------------------

enum CC5CgrColorKind : int {
    kCgrColorFreeFaces = 0,
    kCgrColorEdgesAndOthers = 1,
    kCgrColorPoints = 2,
};
// When colour records are loaded: writes the default (243, 254, 177), then the
// colour of the element with the tag; 1 when found. 0 without colour records.
int findCgrElementColor(int32_t tag, int rgb[3], int kind);
// The same for the elements of solid bodies, default (210, 210, 255).
int findCgrSolidColor(int32_t tag, int rgb[3]);

// --- Entities built by the geometry layer -----------------------------------

// The bounded curve (edge) entity over a curve record of the given basis type.
CC5Entity* createBoundedCurveEntity(int32_t curveType, int32_t record, CC5Entity* parent);
// The face entity over a surface record of the given type.
CC5Entity* createBoundedSurfaceEntity(int32_t surfaceType, int32_t record, CC5Entity* parent);
// The skin entity over a skin record.
CC5SkinEntity* createSkinEntity(int32_t record, CC5Entity* parent);
// The point-on-curve entity over a point record.
CC5Entity* createPointOnCurveEntity(int32_t record, CC5Entity* parent);
// The (u, v) of a point-on-surface record in its support surface's own
// parameters and the point there; 1 when the record and its support surface exist.
int evalPointOnSupportSurface(int32_t record, double& u, double& v, double xyz[3]);

// --- Reading pipeline of a part document ------------------------------------

// Kind of the document at path (0 part, 1 product, 2 CGR, -1 invalid, -2
// unreadable), its release, and -1 in suffixCheck when the suffix disagrees
// with the content. Records the kind in the container state.
int identifyCatiaFile(const char* path, int* release, int* suffixCheck);
// 0 ".CATPART", 1 ".CATPRODUCT", 2 ".MODEL" (letter case of all but the dot
// ignored), -1 otherwise.
int fileKindFromSuffix(const char* path);
// Reads the stored document path as a container file; 0, or -1 when unreadable.
int openCatiaFile();
void createMFBrpManager();
void deleteMFBrpManager();
void createLayersAndFilters();
void deleteLayersAndFilters();
// The naming pass over the part's B-rep naming records.
void linkMFBrpRecords(CC5PartEntity* part);
// When the part has a feature container: creates its geometrical sets and keeps
// the solid groups, then collects the result bodies to export.
void registerSolidGroups(CC5PartEntity* part);
void collectResultBodies();
// Maps the colour records of the part onto its entities; true when colour
// records are loaded (it may throw the reader's exception).
bool mapEntityColors(CC5PartEntity* part);
void releaseGeometryTable();
void releaseFeatureContainers();
void releaseMainDataLists();
// Deletes the colour-record document of the part, when one is loaded.
void releasePartCgrDocument();

// --- Tessellated documents ---------------------------------------------------

// Builds the current tessellated document from the bytes of a ".cgr" file with
// its format code and byte order, reads it and, unless the read set reader
// error 2009, its main data streams.
void buildCgrDocument(const uint8_t* data, int64_t size, int formatCode, int byteOrder);

// --- Product structure -------------------------------------------------------

class CC5Product;
// The product structure of a ".CATProduct" file; null when it cannot be read.
CC5Product* openProductDocument(const char* path);
