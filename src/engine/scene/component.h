#pragma once
// Component: behaviour attached to a GameObject. The engine calls its
// lifecycle hooks; the order is written down once, in engine/frame/frame_loop.h.
//
// Lifecycle, per component:
// - Awake: once, when its object is first active in the hierarchy (at
//   AddComponent when it already is; for objects made by a scene builder or
//   template, after the builder returns, so the builder's field values are set).
// - OnEnable / OnDisable: whenever it starts / stops being enabled on an
//   object active in the hierarchy (OnEnable right after Awake).
// - Start: once, before its first Update (in the frame after it was added
//   at the latest).
// - Update / LateUpdate: every frame while enabled and active.
// - OnDestroy: once, when destroyed, if Awake ran (after OnDisable).
// - OnCollisionEnter / OnTriggerEnter: contact begin, sent by physics to the
//   components of an active object (also to disabled components).
//
// Tasks started with StartCoroutine belong to this component: they stop when
// it is destroyed or its object is deactivated (not when it is only disabled).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"
#include "engine/task/task.h"
#include "engine/task/task_handle.h"

namespace engine {

struct Collision;
class Collider;
class CloneMap;
class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  bool hasAwoken() const { return awoken_; }
  bool isDestroying() const { return destroying_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs the task's first step at once (up to its first wait), then resumes it
  // each frame in the task stage. Refused with a warning (an empty handle)
  // when the object is inactive or being destroyed.
  TaskHandle StartCoroutine(Task task);
  void StopCoroutine(const TaskHandle& handle);
  void StopAllCoroutines();
  // Tasks of this component that have not finished.
  int runningCoroutineCount() const;

  // A copy for Instantiate(const GameObject&). The default returns nullptr
  // (not copyable); derive from Cloneable<T> to copy by copy constructor.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on each copy after the whole tree is copied, so references to
  // objects of the original tree can be moved to their copies.
  virtual void OnCloned(const CloneMap& map) { (void)map; }
  // Readable type name for log lines.
  std::string typeName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnTriggerEnter(Collider& other) { (void)other; }

 protected:
  Component() = default;
  // A copy is detached: it belongs to no object and has run no lifecycle step.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Transform;
  friend class World;

  template <class T, class B>
  friend class Cloneable;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  // Which of Start / Update / LateUpdate the concrete type overrides; the
  // frame passes visit only components with one. Unknown types get all.
  uint8_t hooks_ = 0xFF;
  // Lifecycle state, kept by World.
  bool awoken_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool queued_ = false;
  bool isTransform_ = false;
  size_t worldIndex_ = 0;
  size_t tickIndex_ = SIZE_MAX;  // place in the frame passes' list
};

namespace hooks {
enum : uint8_t { kStart = 1, kUpdate = 2, kLateUpdate = 4 };

// &T::Update names Component's own when T (and every base between) leaves it
// alone. When it cannot be named (hidden, overloaded), count it as overridden.
template <class T>
constexpr uint8_t Of() {
  using Hook = void (Component::*)();
  uint8_t out = 0;
  if constexpr (requires { &T::Start; }) {
    if constexpr (!std::is_same_v<decltype(&T::Start), Hook>) out |= kStart;
  } else {
    out |= kStart;
  }
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) out |= kUpdate;
  } else {
    out |= kUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) out |= kLateUpdate;
  } else {
    out |= kLateUpdate;
  }
  return out;
}
}  // namespace hooks

// Implements Clone() with T's copy constructor: struct Spin : Cloneable<Spin> {...}.
template <class T, class Base = Component>
class Cloneable : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    std::unique_ptr<Component> copy(new T(static_cast<const T&>(*this)));
    copy->hooks_ = hooks::Of<T>();
    return copy;
  }

 protected:
  using Base::Base;
};

}  // namespace engine

// GameObject completes the component lookups declared above.
#include "engine/scene/game_object.h"
