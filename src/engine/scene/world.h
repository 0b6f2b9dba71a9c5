#pragma once
// The scene's bookkeeping behind GameObject and Component: every live object
// and component in creation order, the lifecycle state machine, deferred and
// delayed destruction, and the per-frame passes the frame loop calls. Game
// code uses GameObject, Component, Object and Scene instead.

#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;

class World {
 public:
  // Every object / non-Transform component in creation order; entries of
  // destroyed ones read nullptr until the end of the frame.
  static const std::vector<GameObject*>& objects();
  static const std::vector<Component*>& components();

  // Brings the component's lifecycle in line with its state: Awake and
  // OnEnable when it became live, OnDisable (and its tasks stopped) when not.
  static void Reconcile(Component& component);
  // After an active flag or parent changed: recomputes activeInHierarchy
  // below `object` and notifies the components whose state changed.
  static void RefreshHierarchy(GameObject& object);

  // Awake / OnEnable of components that become live inside a build are held
  // until the outermost build ends.
  static void BeginBuild();
  static void EndBuild();

  static void RequestDestroy(Object* object, float delaySeconds);
  static void DestroyNow(Object* object);
  // Destroys the scene's root objects (persistent ones too when asked).
  static void DestroyAll(bool includePersistent);

  // Frame passes.
  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  static void ApplyDestroys();
  static void Compact();
  // A frame pass (Start / Update / LateUpdate) is running.
  static bool iterating();

  // Internal registration, called by GameObject and Component.
  static void Register(GameObject& object);
  static void Register(Component& component);
  static void Unregister(GameObject& object);
  static void Unregister(Component& component);

 private:
  static void TearDown(const std::vector<GameObject*>& tree);
};

// Holds Awake / OnEnable of what is built inside it until it closes; scene
// builders and templates run inside one, so their field values are set first.
class BuildScope {
 public:
  BuildScope() { World::BeginBuild(); }
  ~BuildScope() { World::EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
