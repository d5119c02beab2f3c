#include "reader/entities/c5_pending_services.h"

#include "reader/util/null_id.h"

int useCellVisuColors() { return 0; }
int getCellVisuColor(int32_t, int rgb[3], int)
{
    rgb[0] = 243;
    rgb[1] = 254;
    rgb[2] = 177;
    return 0;
}

int findCgrElementColor(int32_t, int[3], int) { return 0; }
int findCgrSolidColor(int32_t, int[3]) { return 0; }

CC5Entity* createBoundedCurveEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5Entity* createBoundedSurfaceEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5SkinEntity* createSkinEntity(int32_t, CC5Entity*) { return nullptr; }
CC5Entity* createPointOnCurveEntity(int32_t, CC5Entity*) { return nullptr; }

int getBoundedCurveRange(CC5Entity*, double*, double*) { return 0; }
int getBoundedCurveEndPoints(CC5Entity*, double[3], double[3]) { return 0; }
int getBoundedCurveOrientationInLoop(CC5Entity*) { return 0; }

void linkMFBrpRecords(CC5PartEntity*) {}
bool mapEntityColors(CC5PartEntity*) { return false; }
void releaseMainDataLists() {}
void releasePartCgrDocument() {}
void buildCgrDocument(const uint8_t*, int64_t, int, int) {}
CC5Product* openProductDocument(const char*) { return nullptr; }
