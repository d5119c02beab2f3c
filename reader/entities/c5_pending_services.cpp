#include "reader/entities/c5_pending_services.h"

#include "reader/entities/c5_object_queries.h"
#include "reader/storage/reader_state.h"
#include "reader/util/null_id.h"

namespace {

int negatedReaderError()
{
    return -getReaderError();
}

}  // namespace

int32_t getObjectIdOfCgmTag(int32_t) { return -1; }
char* getFeatureDisplayName(int32_t, bool) { return nullptr; }
int isBodyActive(int32_t) { return getReaderError() ? negatedReaderError() : 1; }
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


CC5Entity* createBoundedCurveEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5Entity* createBoundedSurfaceEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5SkinEntity* createSkinEntity(int32_t, CC5Entity*) { return nullptr; }
int faceHasFiniteExtent(CC5Entity*) { return 0; }
CC5Entity* createPointOnCurveEntity(int32_t, CC5Entity*) { return nullptr; }
int evalPointOnSupportSurface(int32_t, double&, double&, double[3]) { return 0; }

void createMFBrpManager() {}
void deleteMFBrpManager() {}
void createLayersAndFilters() {}
void deleteLayersAndFilters() {}
void linkMFBrpRecords(CC5PartEntity*) {}
void registerSolidGroups(CC5PartEntity*) {}
void collectResultBodies() {}
CC5Product* openProductDocument(const char*) { return nullptr; }
