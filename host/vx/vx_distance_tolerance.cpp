/*
 * Supplies one fixed distance tolerance, the same for every caller.
 */
#include "host/vx/vx_distance_tolerance.h"

double VXI_getDistanceTolerance() { return 1.0e-6; }
