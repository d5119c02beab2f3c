#pragma once

#include <cstdint>

// Show state of a feature object of the open part through the B-rep cells it
// produced. Features of catalog 0 (hybrid shapes) are resolved through their
// naming items: a cell stored with another show value than the feature's own
// takes the show value on which every naming record of its outermost
// geometrical set agrees. Every other feature answers its effective show
// state; an unknown object 1.
int getCellShowState(int32_t objectId);
