#include "reader/entities/c5_pending_services.h"

#include "reader/util/null_id.h"

CC5Entity* createBoundedCurveEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5Entity* createBoundedSurfaceEntity(int32_t, int32_t, CC5Entity*) { return nullptr; }
CC5SkinEntity* createSkinEntity(int32_t, CC5Entity*) { return nullptr; }
int faceHasFiniteExtent(CC5Entity*) { return 0; }
CC5Entity* createPointOnCurveEntity(int32_t, CC5Entity*) { return nullptr; }

void linkMFBrpRecords(CC5PartEntity*) {}
