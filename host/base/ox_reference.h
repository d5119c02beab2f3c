#pragma once
// Intrusive reference counting: every neutral-model entity and the importer
// carry their own count, so a handle can be made again from a plain pointer
// without creating a second owner.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace ox {

class ReferenceCount {
 public:
  ReferenceCount() = default;
  // A copy is a new object: it starts without owners.
  ReferenceCount(const ReferenceCount&) : count_(0) {}
  ReferenceCount& operator=(const ReferenceCount&) { return *this; }
  virtual ~ReferenceCount() = default;

  void ref() const { ++count_; }
  // Releases one reference and frees the object when it was the last one.
  void unref() const {
    if (--count_ == 0) delete this;
  }
  int32_t getRefCount() const { return count_; }

 private:
  mutable int32_t count_ = 0;
};

template <class T>
class Reference {
 public:
  Reference() = default;
  Reference(std::nullptr_t) {}
  Reference(T* object) : object_(object) { acquire(); }
  Reference(const Reference& other) : object_(other.object_) { acquire(); }
  Reference(Reference&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Reference(const Reference<U>& other) : object_(other.get()) {
    acquire();
  }
  ~Reference() { release(); }

  Reference& operator=(Reference other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool isNull() const { return object_ == nullptr; }
  void reset() { Reference().swap(*this); }
  void swap(Reference& other) noexcept { std::swap(object_, other.object_); }

  // Run-time checked downcast; null when the object is not a U.
  template <class U>
  Reference<U> dynamicCast() const {
    return Reference<U>(dynamic_cast<U*>(object_));
  }

  friend bool operator==(const Reference& a, const Reference& b) { return a.object_ == b.object_; }
  friend bool operator!=(const Reference& a, const Reference& b) { return a.object_ != b.object_; }
  friend bool operator<(const Reference& a, const Reference& b) { return a.object_ < b.object_; }

 private:
  void acquire() const {
    if (object_) object_->ref();
  }
  void release() {
    if (object_) object_->unref();
    object_ = nullptr;
  }

  T* object_ = nullptr;
};

}  // namespace ox
