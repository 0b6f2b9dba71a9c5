/*
 * Builds game objects and manages what they own. Both AddComponent forms end in Attach, which sets
 * the owner, stores the component, registers it with World and then lets World::Reconcile bring
 * its lifecycle up to date. Changes to the active flag go through World too, because they affect
 * the hierarchy below.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto* go = new GameObject(std::move(name));
  World::Register(*go);
  auto transform = std::make_unique<Transform>();
  // Set before Attach, so transform() already answers when World first sees the component.
  go->transform_ = transform.get();
  go->Attach(std::move(transform));
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  components_.reserve(4);  // the Transform and the usual few: one allocation
}

GameObject::~GameObject() {
  // Components go first, the Transform last.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

bool GameObject::isPersistent() const {
  // Only the root's flag counts, so a child's answer changes when it is moved under another root.
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->persistent_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::RefreshHierarchy(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  if (c->gameObject_) {
    Log::Error("AddComponent: the component already belongs to " + c->gameObject_->name());
    return;
  }
  c->gameObject_ = this;
  // Stored before Register and Reconcile, so a hook run from there already finds the component
  // through GetComponent.
  components_.push_back(std::move(component));
  World::Register(*c);
  if (destroying_) {
    c->destroying_ = true;  // the object is going away; the component never goes live
    return;
  }
  World::Reconcile(*c);
}

void GameObject::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // remove keeps the order of the remaining siblings.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

}  // namespace engine
