#pragma once

#include <memory>
#include <utility>

#include "reader/util/ptr_vector.h"

// Appends an element that the list owns from then on. Should the list fail to
// grow, the element is still owned by its pointer and goes with it, so a read
// that fails at any step leaves nothing behind.
template <typename Owner>
void appendOwned(CUtTPtrVector<typename Owner::pointer>& list, Owner element)
{
    list.append(element.get());
    element.release();
}
