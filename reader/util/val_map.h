#pragma once

#include "reader/util/val_base_vector.h"
#include "reader/util/val_ordered_vector.h"

// A map kept as a sorted vector of signed keys beside a vector of values with
// the same count; values[i] belongs to keys[i]. Keys are found by binary search.
template <typename K, typename V>
class CUtTValMap {
public:
    size_t count() const { return keys_.count(); }
    const CUtTValOrderedVector<K>& keys() const { return keys_; }
    const CUtTValBaseVector<V>& values() const { return values_; }
    // The value at a position in key order (as the vectors' access: checked).
    V& valueAt(size_t i) { return values_[i]; }

    int findIndex(const K& key) const
    {
        if (keys_.count() == 0)
            return -1;
        size_t lo = 0;
        size_t hi = keys_.count() - 1;
        while (lo <= hi) {
            const size_t mid = (lo + hi) / 2;
            const K at = keys_(mid);
            if (key == at)
                return static_cast<int>(mid);
            if (key < at) {
                if (mid == 0)
                    return -1;
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        return -1;
    }

    // The position at which the key stands (found = 1) or would be inserted.
    size_t lowerBound(const K& key, int& found) const
    {
        found = 0;
        const size_t n = keys_.count();
        if (n == 0)
            return 0;
        if (key > keys_(n - 1))
            return n;
        size_t lo = 0;
        size_t hi = n - 1;
        while (lo <= hi) {
            const size_t mid = (lo + hi) / 2;
            const K at = keys_(mid);
            if (key == at) {
                found = 1;
                return mid;
            }
            if (key < at) {
                if (mid == 0)
                    return 0;
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    }

    int find(const K& key, V& out) const
    {
        const int at = findIndex(key);
        if (at < 0)
            return 0;
        out = values_(static_cast<size_t>(at));
        return 1;
    }

    void insert(const K& key, const V& value)
    {
        int found = 0;
        const size_t p = lowerBound(key, found);
        if (p == keys_.count()) {
            keys_.append(key);
            values_.append(value);
        } else if (!found) {
            keys_.insertAt(p, key);
            values_.insertAt(p, value);
        } else {
            values_[p] = value;
        }
    }

    V& operator[](const K& key)
    {
        int found = 0;
        const size_t p = lowerBound(key, found);
        if (!found) {
            keys_.insertAt(p, key);
            values_.insertAt(p, V());
        }
        return values_[p];
    }

    void clear()
    {
        keys_.clear();
        values_.clear();
    }

private:
    CUtTValOrderedVector<K> keys_;
    CUtTValBaseVector<V> values_;
};
