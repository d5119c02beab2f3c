#include "reader/entities/c5_pending_services.h"

#include "reader/util/null_id.h"

int getCellVisuColor(int32_t, int rgb[3], int)
{
    rgb[0] = 243;
    rgb[1] = 254;
    rgb[2] = 177;
    return 0;
}

CC5Entity* createBoundedCurveEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5Entity* createBoundedSurfaceEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5SkinEntity* createSkinEntity(int32_t, CC5Entity*) { return nullptr; }
int faceHasFiniteExtent(CC5Entity*) { return 0; }
CC5Entity* createPointOnCurveEntity(int32_t, CC5Entity*) { return nullptr; }

int getBoundedCurveRange(CC5Entity*, double*, double*) { return 0; }
int getBoundedCurveEndPoints(CC5Entity*, double[3], double[3]) { return 0; }
int getBoundedCurveOrientationInLoop(CC5Entity*) { return 0; }

void linkMFBrpRecords(CC5PartEntity*) {}
