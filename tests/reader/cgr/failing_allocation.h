#pragma once

#include <cstdint>

// The program that holds this unit (test_reader_cgr) replaces the global
// operator new: its allocations can be made to fail one at a time, as an
// exhausted heap makes them fail, to reach the handlers of failures that are
// not format errors. Unarmed, every allocation is the one the runtime's
// operator new makes.
namespace cv5test {

// The allocation that many allocations from now throws std::bad_alloc; the
// ones after it do not.
void failAllocationAfter(int64_t allocations);
// Disarms; true when the armed allocation was made and failed.
bool stopFailingAllocations();

}  // namespace cv5test
