/*
 * Replaces the global operator new and new[] with versions that share one countdown, throw when it
 * runs out and otherwise pass the request to the next definition the dynamic linker finds.
 */
#include "tests/reader/cgr/failing_allocation.h"

#include <dlfcn.h>

#include <cstddef>
#include <new>

namespace {

using Allocation = void* (*)(std::size_t);

int64_t allocationsBeforeFailure = -1;
bool allocationFailed = false;

// The runtime's own operator (the C++ library's, or the sanitizer's).
Allocation runtimeAllocation(const char* symbol)
{
    return reinterpret_cast<Allocation>(dlsym(RTLD_NEXT, symbol));
}

void* allocate(std::size_t size, Allocation runtime)
{
    // Armed with 2, two allocations succeed, the third finds 0 and throws, and the decrement
    // leaves -1, which is the unarmed state, so later ones succeed again.
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
        allocationFailed = true;
        throw std::bad_alloc();
    }
    if (!runtime)
        throw std::bad_alloc();
    return runtime(size);
}

}  // namespace

namespace cv5test {

void failAllocationAfter(int64_t allocations)
{
    allocationFailed = false;
    allocationsBeforeFailure = allocations;
}

bool stopFailingAllocations()
{
    allocationsBeforeFailure = -1;
    return allocationFailed;
}

}  // namespace cv5test

void* operator new(std::size_t size)
{
    static const Allocation runtime = runtimeAllocation("_Znwm");
    return allocate(size, runtime);
}

void* operator new[](std::size_t size)
{
    static const Allocation runtime = runtimeAllocation("_Znam");
    return allocate(size, runtime);
}
