#pragma once

#include <utility>

#include "reader/util/val_vector.h"

// The counted, growing array shared by the ordered vector and the base vector:
// a count of elements in use and a linear grow step.
template <typename T>
class CUtTValCountedVector : public CUtTValVector<T> {
public:
    static constexpr size_t kDefaultCapacity = 100;
    static constexpr size_t kDefaultGrowStep = 100;

    // A grow step of 0 would never grow: it is taken as the default.
    explicit CUtTValCountedVector(size_t capacity = kDefaultCapacity, size_t growStep = kDefaultGrowStep)
        : CUtTValVector<T>(capacity), growStep_(static_cast<uint32_t>(growStep ? growStep : kDefaultGrowStep))
    {
    }

    size_t count() const { return count_; }
    size_t growStep() const { return growStep_; }

    void resize(size_t n)
    {
        CUtTValVector<T>::resize(n);
        count_ = std::min<uint32_t>(count_, static_cast<uint32_t>(n));
    }

    void clear()
    {
        count_ = 0;
        resize(growStep_);
    }

    void insertAt(size_t i, T value)
    {
        if (i > count_) {
            reportOutOfRange("Out of range in CUtTValOrderedVector::insertAt(size_t,T)");
            i = count_;
        }
        if (count_ >= this->capacity())
            resize(count_ + growStep_);
        T* slot = this->slots();
        for (size_t k = count_; k > i; --k)
            slot[k] = std::move(slot[k - 1]);
        ++count_;
        slot[i] = std::move(value);
    }

    // The element at count - 1; an empty vector reports and gives a default value.
    T last() const { return (*this)(count_ - size_t(1)); }

    void exchange(size_t i, size_t j)
    {
        if (i < count_ && j < count_)
            std::swap(this->slots()[i], this->slots()[j]);
    }

protected:
    T removeAtReporting(size_t i, const char* message)
    {
        if (i >= count_) {
            reportOutOfRange(message);
            return T();
        }
        T* slot = this->slots();
        T removed = std::move(slot[i]);
        for (size_t k = i + 1; k < count_; ++k)
            slot[k - 1] = std::move(slot[k]);
        --count_;
        return removed;
    }

    void setCount(size_t n) { count_ = static_cast<uint32_t>(n); }

private:
    uint32_t count_ = 0;
    uint32_t growStep_;
};
