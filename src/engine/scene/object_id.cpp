/*
 * Keeps the table that turns an ObjectId back into a pointer. Allocate takes a freed slot or
 * appends one, Free bumps the slot's generation and recycles its index, and Get answers only when
 * both index and generation match.
 */
#include "engine/scene/object_id.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  // Starts at 1 because an id with generation 0 is invalid.
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
  int live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

ObjectId ObjectRegistry::Allocate(Object* object) {
  Table& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = object;
  ++t.live;
  return {index, t.slots[index].generation};
}

void ObjectRegistry::Free(ObjectId id) {
  Table& t = table();
  if (id.index >= t.slots.size()) return;
  Slot& slot = t.slots[id.index];
  // A stale or repeated Free stops here, so an index can't enter freeList twice. After {3, 1} is
  // freed, slot 3 holds generation 2 and {3, 1} no longer matches.
  if (slot.generation != id.generation || !slot.object) return;
  slot.object = nullptr;
  // Generation 0 is reserved for "no object"; skip it on wrap-around.
  if (++slot.generation == 0) slot.generation = 1;
  t.freeList.push_back(id.index);
  --t.live;
}

Object* ObjectRegistry::Get(ObjectId id) {
  const Table& t = table();
  if (!id.valid() || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

int ObjectRegistry::LiveCount() { return table().live; }

}  // namespace engine
