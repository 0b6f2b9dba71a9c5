#pragma once
// Original -> copy of every object and component of a tree copied by
// Instantiate(const GameObject&). Component::OnCloned uses it to point its
// references at the copies.

#include <cstdint>
#include <unordered_map>

#include "engine/scene/object.h"

namespace engine {

class CloneMap {
 public:
  void Add(const Object& original, Object& copy) { map_[Key(original.instanceId())] = &copy; }
  // The copy of `original` when it is part of the copied tree, else `original`.
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = map_.find(Key(original->instanceId()));
    if (it == map_.end()) return original;
    T* copy = dynamic_cast<T*>(it->second);
    return copy ? copy : original;
  }

 private:
  static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
  std::unordered_map<uint64_t, Object*> map_;
};

}  // namespace engine
