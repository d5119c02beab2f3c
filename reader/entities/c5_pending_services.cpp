/*
 * Two services with empty bodies: calling them leaves the caller's arguments untouched.
 */
#include "reader/entities/c5_pending_services.h"

#include "reader/util/null_id.h"

void getMFBrpLinkFlag(int32_t, int32_t, int[3], int*) {}

void linkMFBrpRecords(CC5PartEntity*) {}
