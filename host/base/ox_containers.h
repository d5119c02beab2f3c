/*
 * Wraps std::map and std::vector behind a small interface. The map separates lookups that insert
 * from lookups that leave it untouched, and both hand out pointers into its own nodes. The vector
 * sends positional access through bounds checks that throw, while its iterators go straight to the
 * underlying storage unchecked.
 */
#pragma once
// Ordered maps and growable vectors of the base library, over the standard
// containers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ox {

// Pointers from getValuePtr and findNode stay valid while other keys are inserted or removed,
// because std::map nodes do not move; removing their own key or calling clear ends them.
template <class Key, class Value, class Compare = std::less<Key>>
class RBTreeImpl {
 public:
  using Storage = std::map<Key, Value, Compare>;
  using iterator = typename Storage::iterator;
  using const_iterator = typename Storage::const_iterator;

  // The value stored under key; an empty value is inserted when the key is new.
  Value* getValuePtr(const Key& key) { return &entries_[key]; }

  // The value stored under key, or null; never inserts.
  Value* findNode(const Key& key) {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  const Value* findNode(const Key& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }

  bool remove(const Key& key) { return entries_.erase(key) != 0; }
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.empty(); }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  Storage entries_;
};

// References and iterators into the vector can dangle after append or insertAt, since growth moves
// the elements, so take them again after such a change.
template <class T>
class VectorImpl {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  VectorImpl() = default;
  VectorImpl(std::initializer_list<T> values) : items_(values) {}

  void append(const T& value) { items_.push_back(value); }
  void append(T&& value) { items_.push_back(std::move(value)); }
  void insertAt(size_t index, const T& value) {
    // An index equal to the size is accepted and appends: with 3 elements, 3 is valid and 4
    // throws, whereas removeAt rejects 3.
    if (index > items_.size()) outOfRange();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), value);
  }
  void removeAt(size_t index) {
    checkIndex(index, items_.size());
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // Index of the first element equal to value, or -1.
  int64_t find(const T& value) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == value) return static_cast<int64_t>(i);
    return -1;
  }
  void clear() { items_.clear(); }
  void reserve(size_t n) { items_.reserve(n); }

  size_t size() const { return items_.size(); }
  bool isEmpty() const { return items_.empty(); }

  T& operator[](size_t index) {
    checkIndex(index, items_.size());
    return items_[index];
  }
  const T& operator[](size_t index) const {
    checkIndex(index, items_.size());
    return items_[index];
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  static void checkIndex(size_t index, size_t limit) {
    // size_t has no negatives, so the -1 that find returns for a missing value becomes a huge
    // index and throws here.
    if (index >= limit) outOfRange();
  }
  [[noreturn]] static void outOfRange() { throw std::out_of_range("ox::VectorImpl index out of range"); }

  std::vector<T> items_;
};

template <class T>
using vector = VectorImpl<T>;

}  // namespace ox
