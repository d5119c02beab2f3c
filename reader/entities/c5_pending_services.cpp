#include "reader/entities/c5_pending_services.h"

#include "reader/util/null_id.h"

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


void linkMFBrpRecords(CC5PartEntity*) {}
