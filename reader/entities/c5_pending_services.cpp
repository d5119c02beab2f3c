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

void getCellLabelColor(int32_t, int32_t, int rgb[3])
{
    rgb[0] = rgb[1] = rgb[2] = -1;
}

void getMFBrpLinkFlag(int32_t, int32_t, int[3], int*) {}

int findCgrElementColor(int32_t, int[3], int) { return 0; }
int findCgrSolidColor(int32_t, int[3]) { return 0; }

void linkMFBrpRecords(CC5PartEntity*) {}
bool mapEntityColors(CC5PartEntity*) { return false; }
void releaseMainDataLists() {}
void releasePartCgrDocument() {}
void buildCgrDocument(const uint8_t*, int64_t, int, int) {}
CC5Product* openProductDocument(const char*) { return nullptr; }
