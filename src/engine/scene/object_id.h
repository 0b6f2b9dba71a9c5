#pragma once
// Identity of engine objects: a slot index plus the slot's generation. A freed
// slot bumps its generation, so an id kept past its object's destruction (or
// past a scene reload) looks up as dead instead of dangling.

#include <cstdint>

namespace engine {

class Object;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool valid() const { return generation != 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

// The slot table behind ObjectId. Main thread only.
class ObjectRegistry {
 public:
  static ObjectId Allocate(Object* object);
  static void Free(ObjectId id);
  // The live object of `id`, or nullptr when it was destroyed.
  static Object* Get(ObjectId id);
  static bool IsAlive(ObjectId id) { return Get(id) != nullptr; }
  static int LiveCount();
};

}  // namespace engine
