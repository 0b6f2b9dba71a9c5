/*
 * Delivers a contact event to a GameObject's components in two passes: a snapshot as weak Refs,
 * then a fresh check of each one just before its handler runs. Both public functions share this
 * path and differ in the hook they call. An exception is logged per component, so the remaining
 * ones still get the event.
 */
#include "engine/scene/contact_dispatch.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scratch.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
namespace {

template <class Fn>
void SendToComponents(GameObject& target, const char* step, Fn&& fn) {
  if (!target.activeInHierarchy() || target.isDestroying()) return;
  Scratch<Ref<Component>> receivers;
  // A handler may add or remove components, which could invalidate iteration over the live list.
  // One added during dispatch is not in the snapshot and misses this event.
  for (const auto& c : target.components()) {
    if (c.get() != target.transform()) receivers->emplace_back(c.get());
  }
  for (const Ref<Component>& ref : *receivers) {
    Component* c = ref.get();
    // A handler may deactivate or destroy the object; later ones then miss out.
    if (!c || !c->hasAwoken() || c->isDestroying() || !c->gameObject() || !c->gameObject()->activeInHierarchy() ||
        c->gameObject()->isDestroying())
      continue;
    try {
      fn(*c);
    } catch (const std::exception& e) {
      Log::Exception(e.what(), std::string(step) + " of " + c->typeName() + " on " + c->name());
    } catch (...) {
      Log::Exception("unknown exception", std::string(step) + " of " + c->typeName() + " on " + c->name());
    }
  }
}

}  // namespace

void SendCollisionEnter(GameObject& target, const Collision& collision) {
  SendToComponents(target, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
}

void SendTriggerEnter(GameObject& target, Collider& other) {
  SendToComponents(target, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
}

}  // namespace engine
