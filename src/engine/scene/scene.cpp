/*
 * Answers scene lookups by scanning World::objects() from the front, so the first match in that
 * list wins and the cost grows with the number of objects. The list can hold null entries, which
 * is why each scan tests the pointer first.
 */
#include "engine/scene/scene.h"

namespace engine {
namespace {

bool Findable(const GameObject* go) { return go && go->activeInHierarchy() && !go->isDestroying(); }

}  // namespace

GameObject* Scene::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* go : World::objects()) {
      if (Findable(go) && go->name() == nameOrPath) return go;
    }
    return nullptr;
  }
  // A leading slash names a root object; either way the path starts at a root.
  std::string_view path = nameOrPath;
  // "/Canvas/Panel" becomes "Canvas/Panel", with rootName "Canvas" and rest "Panel". "/Canvas"
  // leaves rest empty and returns the root itself.
  if (path.front() == '/') path.remove_prefix(1);
  const size_t cut = path.find('/');
  const std::string_view rootName = path.substr(0, cut);
  const std::string_view rest = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
  for (GameObject* go : World::objects()) {
    if (!Findable(go) || go->transform()->parent() || go->name() != rootName) continue;
    if (rest.empty()) return go;
    Transform* t = go->transform()->Find(rest);
    // If this root lacks the path or its target is inactive, the search goes on with the next root
    // of the same name.
    if (t && Findable(t->gameObject())) return t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) {
  for (GameObject* go : World::objects()) {
    if (Findable(go) && go->CompareTag(tag)) return go;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : World::objects()) {
    if (Findable(go) && go->CompareTag(tag)) out.push_back(go);
  }
  return out;
}

std::vector<GameObject*> Scene::rootGameObjects() {
  std::vector<GameObject*> out;
  for (GameObject* go : World::objects()) {
    // Findable is not used because inactive roots belong in the result.
    if (go && !go->isDestroying() && !go->transform()->parent()) out.push_back(go);
  }
  return out;
}

int Scene::objectCount() {
  int n = 0;
  for (GameObject* go : World::objects()) {
    if (go && !go->isDestroying()) ++n;
  }
  return n;
}

}  // namespace engine
