#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "reader/util/c5_object.h"
#include "reader/util/range_messages.h"

// A list of heap objects (or of plain values). The list does not own its
// elements by itself: an owner that owns them calls clear() in its destructor;
// the list's destructor only releases the array.
//
// clear() deletes each non-null pointer element: objects through their virtual
// destructors, plain blocks of numbers and characters as arrays (allocate those
// with new[]). Elements held by value need no release.
template <typename T>
class CUtTPtrVector : public CC5Object {
public:
    void append(T element) { elements_.push_back(element); }
    size_t count() const { return elements_.size(); }

    // Direct access for 0 <= i < count; an index outside gives a default
    // element, so a caller's slip can never reach outside the array.
    T& operator[](size_t i) { return i < elements_.size() ? elements_[i] : outOfRangeElement<T>(); }
    const T& operator[](size_t i) const { return i < elements_.size() ? elements_[i] : outOfRangeElement<T>(); }

    typename std::vector<T>::iterator begin() { return elements_.begin(); }
    typename std::vector<T>::iterator end() { return elements_.end(); }
    typename std::vector<T>::const_iterator begin() const { return elements_.begin(); }
    typename std::vector<T>::const_iterator end() const { return elements_.end(); }

    void clear()
    {
        if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_pointer_t<T>;
            for (T& element : elements_) {
                if (!element)
                    continue;
                if constexpr (std::is_arithmetic_v<Pointee>)
                    delete[] element;
                else
                    delete element;
                element = nullptr;
            }
        }
        std::vector<T>().swap(elements_);
    }

private:
    std::vector<T> elements_;
};
