#include "reader/entities/c5_pending_services.h"

#include <cctype>
#include <cstring>
#include <string>

#include "reader/entities/c5_object_queries.h"
#include "reader/storage/reader_state.h"
#include "reader/util/null_id.h"

namespace {

int negatedReaderError()
{
    return -getReaderError();
}

}  // namespace

int32_t getCgmRecordTag(int32_t record) { return record < 0 ? record : kNullId; }
int32_t getCgmRecordRefCount(int32_t) { return 0; }
int32_t getCgmRecordRef(int32_t, int32_t) { return kNullId; }
int32_t getCgmRecordFirstRefTag(int32_t) { return kNullId; }
int32_t getCgmGrandparentTag(int32_t) { return kNullId; }
int32_t getNestedPointRecord(int32_t) { return kNullId; }
int32_t getNestedPointType(int32_t) { return kNullId; }
int32_t getBasisCurveType(int32_t) { return kNullId; }
int32_t getFirstRefSurfaceType(int32_t) { return kNullId; }
int32_t isCgmRecordInSeeBodyCont(int32_t, int32_t tag) { return isSeeBodyId(tag); }

int32_t getCgmGroupCount() { return 0; }
int32_t getCgmGroupRecord(int32_t) { return kNullId; }
int32_t classifyCgmGroup(int32_t) { return kNullId; }
int32_t getCgmGroupItemCount(int32_t) { return 0; }
int32_t copyCgmGroupItems(int32_t, std::vector<int32_t>& items)
{
    items.clear();
    return 0;
}

int32_t getCgmBodyCount() { return 0; }
int32_t getCgmBodyRecord(int32_t) { return kNullId; }
int32_t getCgmBodyBox(int32_t, double[6]) { return kNullId; }

int32_t getCgmAxisSystemCount() { return 0; }
int32_t getCgmAxisSystemRecord(int32_t) { return kNullId; }
int32_t getAxisSystemOrigin(int32_t, double[3]) { return kNullId; }
int32_t getAxisSystemXAxis(int32_t, double[3]) { return kNullId; }
int32_t getAxisSystemYAxis(int32_t, double[3]) { return kNullId; }
int32_t getAxisSystemZAxis(int32_t, double[3]) { return kNullId; }

int32_t getPointCoordinates(int32_t, double[3]) { return kNullId; }

int32_t getMeshRecordType(int32_t) { return kNullId; }
int32_t findCgmRecordRefOfType(int32_t, int32_t) { return kNullId; }
int32_t getCgmRecordRefsOfType(int32_t, int32_t, std::vector<int32_t>& refs)
{
    refs.clear();
    return 0;
}
int32_t copyMeshVertexGroupFlags(int32_t, std::vector<int16_t>& flags)
{
    flags.clear();
    return 0;
}
int32_t copyMeshVertexGroupIndices(int32_t, std::vector<int32_t>& indices)
{
    indices.clear();
    return 0;
}
int32_t getMeshVertexSetPoint(int32_t, int32_t, float[3]) { return kNullId; }
int32_t getMeshTriangleSetCount(int32_t) { return 0; }
int32_t getMeshTriangleVertexIds(int32_t, int32_t, int32_t[3]) { return kNullId; }

const char* releaseName() { return "Unknown version"; }
const char* platformName() { return "Unknown"; }

int32_t getObjectIdOfCgmTag(int32_t) { return -1; }
char* getFeatureDisplayName(int32_t, bool) { return nullptr; }
int isSeeBodyId(int32_t) { return 0; }
int isBodyActive(int32_t) { return getReaderError() ? negatedReaderError() : 1; }
int useCellVisuColors() { return 0; }
int getCellVisuColor(int32_t, int rgb[3], int)
{
    rgb[0] = 243;
    rgb[1] = 254;
    rgb[2] = 177;
    return 0;
}

int getObjectColor(int32_t, int rgb[3])
{
    rgb[0] = 210;
    rgb[1] = 210;
    rgb[2] = 255;
    if (getReaderError())
        return negatedReaderError();
    return -1;  // the part has no feature container yet
}

int getObjectLayerInherited(int32_t)
{
    return getReaderError() ? negatedReaderError() : -1;
}

int getObjectLayer(int32_t)
{
    return getReaderError() ? negatedReaderError() : -1;
}

int getObjectVisuColor(int32_t, int rgb[3])
{
    rgb[0] = rgb[1] = rgb[2] = -1;
    return getReaderError() ? negatedReaderError() : -1;
}

int findCgrElementColor(int32_t, int[3], int) { return 0; }
int findCgrSolidColor(int32_t, int[3]) { return 0; }

CC5Entity* createBoundedCurveEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5Entity* createBoundedSurfaceEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5SkinEntity* createSkinEntity(int32_t, CC5Entity*) { return nullptr; }
CC5Entity* createPointOnCurveEntity(int32_t, CC5Entity*) { return nullptr; }
int evalPointOnSupportSurface(int32_t, double&, double&, double[3]) { return 0; }

int identifyCatiaFile(const char*, int* release, int* suffixCheck)
{
    if (release)
        *release = -1;
    if (suffixCheck)
        *suffixCheck = 0;
    return -2;
}

int fileKindFromSuffix(const char* path)
{
    if (!path)
        return -1;
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return -1;
    std::string suffix(dot, std::strlen(dot) > 255 ? 255 : std::strlen(dot));
    for (size_t i = 1; i < suffix.size(); ++i)
        suffix[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(suffix[i])));
    if (suffix == ".CATPART")
        return 0;
    if (suffix == ".CATPRODUCT")
        return 1;
    if (suffix == ".MODEL")
        return 2;
    return -1;
}

int openCatiaFile() { return -1; }
void createMFBrpManager() {}
void deleteMFBrpManager() {}
void createLayersAndFilters() {}
void deleteLayersAndFilters() {}
void linkMFBrpRecords(CC5PartEntity*) {}
void registerSolidGroups(CC5PartEntity*) {}
void collectResultBodies() {}
bool mapEntityColors(CC5PartEntity*) { return false; }
void releaseGeometryTable() {}
void releaseFeatureContainers() {}
void releaseMainDataLists() {}
void releasePartCgrDocument() {}
void buildCgrDocument(const uint8_t*, int64_t, int, int) {}
CC5Product* openProductDocument(const char*) { return nullptr; }
