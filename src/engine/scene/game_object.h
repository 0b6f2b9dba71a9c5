#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active flag,
// a Transform (always its first component) and its other components. Objects
// are owned by the scene; game code holds raw pointers within a frame and
// Refs across frames.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  // A new active object in the scene, at the origin of `parent` (or of the
  // world). Builders and templates create their objects the same way.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  // Marked for destruction (Destroy was applied or is running).
  bool isDestroying() const { return destroying_; }
  // Kept across scene loads (DontDestroyOnLoad on its root).
  bool isPersistent() const;

  // Constructs T from `args`, attaches it and, when the object is active,
  // runs its Awake and OnEnable (deferred to the end of a builder or template).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its one Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*component).hooks_ = hooks::Of<T>();
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Attaches an already built component (clones, factories).
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      Component* p = c.get();
      if constexpr (std::is_final_v<T>) {
        // Nothing derives from T: its exact type says it all, without a cast search.
        if (typeid(*p) == typeid(T)) return static_cast<T*>(p);
      } else if (auto* t = dynamic_cast<T*>(p)) {
        return t;
      }
    }
    return nullptr;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const GameObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_) {
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Object;
  friend class Transform;
  friend class World;

  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  void DetachFromParent();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const GameObject* child : children_) child->CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool persistent_ = false;
  Transform* transform_ = nullptr;
  // The hierarchy lives here; Transform is its public face.
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  size_t worldIndex_ = 0;
  uint32_t teardown_ = 0;  // which teardown owns this object while it is destroyed
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
