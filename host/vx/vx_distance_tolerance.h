#pragma once
// The geometry library's distance tolerance: two points closer than this are
// one point to its constructions (model units).

double VXI_getDistanceTolerance();
