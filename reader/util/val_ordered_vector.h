/*
 * Finds and removes elements by linear equality scans over the elements in use, so spare slots
 * beyond the count are not matched. Append does not sort: a caller that wants sorted contents
 * picks the insert position itself.
 */
#pragma once

#include "reader/util/val_counted_vector.h"

// A counted vector of values that can be compared, with search by equality.
template <typename T>
class CUtTValOrderedVector : public CUtTValCountedVector<T> {
public:
    using CUtTValCountedVector<T>::CUtTValCountedVector;

    virtual int find(const T& value) const
    {
        for (size_t i = 0; i < this->count(); ++i)
            if (this->slots()[i] == value)
                return static_cast<int>(i);
        return -1;
    }

    virtual void append(T value) { this->insertAt(this->count(), std::move(value)); }

    virtual int remove(const T& value)
    {
        const int at = find(value);
        if (at < 0)
            return 0;
        removeAt(static_cast<size_t>(at));
        return 1;
    }

    virtual int removeAll(const T& value)
    {
        T* slot = this->slots();
        // Kept elements close up in one pass: removing 1 from 1, 2, 1, 3 leaves 2, 3 and returns
        // 2.
        size_t w = 0;
        for (size_t r = 0; r < this->count(); ++r) {
            if (slot[r] == value)
                continue;
            // Moving an element onto itself could lose its contents.
            if (r != w)
                slot[w] = std::move(slot[r]);
            ++w;
        }
        const size_t removed = this->count() - w;
        this->setCount(w);
        return static_cast<int>(removed);
    }

    T removeAt(size_t i)
    {
        return this->removeAtReporting(i, "Out of range in CUtTValOrderedVector::removeAt(size_t)");
    }
};
