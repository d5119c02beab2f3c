#pragma once

#include "reader/util/val_counted_vector.h"

// A counted vector for element types that are never compared (pointers,
// strings, lists).
template <typename T>
class CUtTValBaseVector : public CUtTValCountedVector<T> {
public:
    using CUtTValCountedVector<T>::CUtTValCountedVector;

    virtual void append(T value) { this->insertAt(this->count(), std::move(value)); }

    T removeAt(size_t i)
    {
        return this->removeAtReporting(i, "Out of range in CUtTValBaseVector::removeAt(size_t)");
    }
};
