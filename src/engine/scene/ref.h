#pragma once
// Weak references to engine objects. A Ref reads as null once its object is
// destroyed (also across a scene reload), so anything game code keeps across
// frames should be a Ref; a raw pointer is fine within one frame.

#include <cstddef>
#include <type_traits>

#include "engine/scene/object_id.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->instanceId() : ObjectId{}), ptr_(object) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The object, or nullptr once it is destroyed.
  T* get() const { return ObjectRegistry::IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }
  ObjectId id() const { return id_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  ObjectId id_;
  T* ptr_ = nullptr;
};

// An untyped handle: the id of any engine object.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(ObjectId id) : id_(id) {}
  Object* get() const { return ObjectRegistry::Get(id_); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  bool operator==(const ObjectHandle&) const = default;

 private:
  ObjectId id_;
};

}  // namespace engine
