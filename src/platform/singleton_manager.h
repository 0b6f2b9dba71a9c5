#pragma once
// SingletonManager<T>: a component that already sits in the scene (the tower
// controller, the ball controller, the menu controller, the main camera).
// Instance() looks it up among the active objects and holds a Ref, so after a
// scene reload the old one reads as gone and the next call finds the new one.
// Never creates anything; main thread only.

#include "engine/core/log.h"
#include "engine/frame/main_thread.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace ringfall::platform {

template <class T>
class SingletonManager : public engine::Component {
 public:
  // The scene's T, or nullptr when the scene has none.
  static T* Instance() {
    if (!engine::MainThread::IsCurrent()) {
      engine::Log::Error("SingletonManager::Instance called off the main thread");
      return nullptr;
    }
    if (T* held = s_instance.get()) return held;
    s_instance = engine::Scene::FindObjectOfType<T>();
    return s_instance.get();
  }

 private:
  static inline engine::Ref<T> s_instance;
};

}  // namespace ringfall::platform
