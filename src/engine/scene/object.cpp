/*
 * Gives objects their registry identity and builds destruction, persistence and instantiation on
 * World and Templates. Copying an existing object runs CopyTree, which fills a CloneMap and a list
 * of copied components, and then calls OnCloned on those copies to redirect their references. A
 * BuildScope spans these steps, so Awake waits until they are done.
 */
#include "engine/scene/object.h"

#include "engine/core/log.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Copies the tree as it is on entry (the copy may land inside it).
GameObject* CopyTree(const GameObject& source, Transform* parent, CloneMap& map, std::vector<Component*>& copies) {
  struct Node {
    const GameObject* source;
    // Index of the parent within nodes; -1 marks the source itself, whose copy goes under the
    // caller's parent.
    int parent;
  };
  std::vector<Node> nodes{{&source, -1}};
  // The list grows while it is walked, giving breadth-first order. A root with children A and B,
  // and C under A, yields parents -1, 0, 0, 1. Parents precede their children, so made[parent] is
  // filled before a child needs it.
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Transform* t = nodes[i].source->transform();
    for (int k = 0; k < t->childCount(); ++k) nodes.push_back({t->GetChild(k)->gameObject(), static_cast<int>(i)});
  }
  std::vector<GameObject*> made(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const GameObject& src = *nodes[i].source;
    GameObject* go = GameObject::Create(src.name(), nodes[i].parent < 0 ? parent : made[nodes[i].parent]->transform());
    made[i] = go;
    map.Add(src, *go);
    // The new object already has its own Transform, so this pair is mapped here and the component
    // loop below skips it.
    map.Add(*src.transform(), *go->transform());
    go->SetTag(src.tag());
    go->SetLayer(src.layer());
    const Transform* st = src.transform();
    go->transform()->SetLocalPosition(st->localPosition());
    go->transform()->SetLocalRotation(st->localRotation());
    go->transform()->SetLocalScale(st->localScale());
    for (const auto& c : src.components()) {
      if (c.get() == st) continue;
      std::unique_ptr<Component> copy = c->Clone();
      if (!copy) {
        Log::Error(LogTag{"engine.scene.component_not_copyable"},
                   "Instantiate: component " + c->typeName() + " on " + src.name() + " cannot be copied");
        continue;
      }
      // The map and the list take the raw pointer before the move below empties copy; the
      // component itself stays at the same address.
      map.Add(*c, *copy);
      copies.push_back(copy.get());
      go->AddComponent(std::move(copy));
    }
  }
  // Active flags last, so an inactive copy never wakes its components.
  for (size_t i = 0; i < nodes.size(); ++i) made[i]->SetActive(nodes[i].source->activeSelf());
  return made[0];
}

}  // namespace

Object::Object() : id_(ObjectRegistry::Allocate(this)) {}

// Nothing is taken from the source: the copy gets a new id, and destroyAt_ starts at infinity, so
// a pending Destroy is not inherited.
Object::Object(const Object&) : id_(ObjectRegistry::Allocate(this)) {}

Object::~Object() { ObjectRegistry::Free(id_); }

void Object::Destroy(Object* object, float delaySeconds) { World::RequestDestroy(object, delaySeconds); }

void Object::DestroyImmediate(Object* object) { World::DestroyNow(object); }

void Object::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    // A component stands for its game object. Null, or a component without an object, ends in the
    // return below.
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (!go) return;
  Transform* root = go->transform()->root();
  root->gameObject()->persistent_ = true;
}

GameObject* Object::Instantiate(std::string_view templateName, Transform* parent) {
  return Templates::Build(templateName, parent);
}

GameObject* Object::Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  BuildScope build;  // the pose is set before Awake
  GameObject* go = Templates::Build(templateName, parent);
  if (go) {
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
  }
  return go;
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
  BuildScope build;
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* copy = CopyTree(original, parent, map, copies);
  copy->SetName(original.name() + "(Clone)");
  // Runs after the whole tree exists, so a reference to any copied object or component can be
  // resolved, whatever the order of copying.
  for (Component* c : copies) c->OnCloned(map);
  return copy;
}

GameObject* Object::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  // The nested Instantiate ends its own scope on return; this outer one keeps Awake waiting until
  // the pose is set.
  BuildScope build;
  GameObject* go = Instantiate(original, parent);
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(rotation);
  return go;
}

}  // namespace engine
