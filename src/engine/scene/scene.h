#pragma once
// Scene-wide lookups. Objects being torn down are never found; objects with a
// Destroy pending at the end of the frame still are. Main thread only.

#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

class Scene {
 public:
  // The first active object with this name; a path ("Canvas/Panel") starts
  // at an active root object. nullptr when none.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Root objects (no parent) in creation order, inactive ones included.
  static std::vector<GameObject*> rootGameObjects();
  static int objectCount();

  // The first component of type T (creation order) on an active object.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : World::components()) {
      if (!Visible(c, includeInactive)) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : World::components()) {
      if (!Visible(c, includeInactive)) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
  }

 private:
  static bool Visible(const Component* c, bool includeInactive) {
    if (!c || !c->gameObject()) return false;
    const GameObject* go = c->gameObject();
    return !go->isDestroying() && (includeInactive || go->activeInHierarchy());
  }
};

}  // namespace engine
