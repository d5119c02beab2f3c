#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "reader/util/range_messages.h"

// A fixed-capacity array of values. Access tests the index against the capacity;
// an index outside it is reported and never touches memory outside the storage.
template <typename T>
class CUtTValVector {
public:
    explicit CUtTValVector(size_t capacity)
        : capacity_(static_cast<uint32_t>(capacity)), data_(new T[capacity_]())
    {
    }
    CUtTValVector(const CUtTValVector& other)
        : capacity_(other.capacity_), data_(new T[capacity_]())
    {
        std::copy(other.data_.get(), other.data_.get() + capacity_, data_.get());
    }
    CUtTValVector& operator=(const CUtTValVector& other)
    {
        if (data_ == other.data_)
            return *this;
        std::unique_ptr<T[]> copy(new T[other.capacity_]());
        std::copy(other.data_.get(), other.data_.get() + other.capacity_, copy.get());
        data_ = std::move(copy);
        capacity_ = other.capacity_;
        return *this;
    }
    virtual ~CUtTValVector() = default;

    size_t capacity() const { return capacity_; }

    void resize(size_t n)
    {
        if (n == capacity_)
            return;
        std::unique_ptr<T[]> storage(new T[n]());
        const size_t kept = std::min<size_t>(capacity_, n);
        std::move(data_.get(), data_.get() + kept, storage.get());
        data_ = std::move(storage);
        capacity_ = static_cast<uint32_t>(n);
    }

    T& operator[](size_t i)
    {
        if (i >= capacity_) {
            reportOutOfRange("Out of range in T& CUtTValVector::operator[](size_t)");
            return outOfRangeElement<T>();
        }
        return data_[i];
    }
    T& operator()(size_t i)
    {
        if (i >= capacity_) {
            reportOutOfRange("Out of range in T& CUtTValVector::operator()(size_t)");
            return outOfRangeElement<T>();
        }
        return data_[i];
    }
    T operator()(size_t i) const
    {
        if (i >= capacity_) {
            reportOutOfRange("Out of range in T CUtTValVector::operator()(size_t)");
            return T();
        }
        return data_[i];
    }

protected:
    // Unchecked slot access for the counted vectors' own moves, which stay below
    // the count and so below the capacity.
    T* slots() { return data_.get(); }
    const T* slots() const { return data_.get(); }

private:
    uint32_t capacity_;
    std::unique_ptr<T[]> data_;
};
