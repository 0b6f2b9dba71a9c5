#pragma once
// GuardedSingletonComponent<T>: a single instance looked up or created under a
// lock, that refuses to come back once destroyed at the end of the run (a
// late caller during shutdown gets nullptr and a warning, not a new object).
// The end-of-run mark belongs to one engine run; Engine::Reset starts afresh.
//
// Differences from the plain form, to keep "lives for the rest of the run":
// an instance found in the scene is made persistent too, and only the held
// instance's destruction marks the end of the run (a stray duplicate's does not).

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/frame/frame_loop.h"
#include "engine/frame/main_thread.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "platform/type_name.h"

namespace orvo {

template <class T>
class GuardedSingletonComponent : public engine::Component {
 public:
  static T* Instance() {
    if (applicationIsQuitting()) {
      engine::Log::Warning("[Singleton] Instance '" + FullTypeNameOf<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    // Other threads never touch the scene: they get what is already held.
    if (!engine::MainThread::IsCurrent()) return s_published.load();
    if (!s_instance.get()) {
      const auto all = engine::Scene::FindObjectsOfType<T>();
      if (!all.empty()) Hold(all.front());
      if (all.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
        return s_instance.get();
      }
      if (!s_instance.get()) {
        engine::GameObject* go = engine::GameObject::Create("(singleton) " + FullTypeNameOf<T>());
        Hold(go->AddComponent<T>());
      }
      engine::Object::DontDestroyOnLoad(s_instance.get());
    }
    return s_instance.get();
  }

  // Set when the held instance was destroyed in this engine run.
  static bool applicationIsQuitting() {
    return s_quitting.load() && s_quitRun.load() == engine::Engine::runId();
  }

  void Awake() final { s_quitting.store(false); }
  void OnDestroy() final {
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    if (s_publishedBase != this) return;
    s_publishedBase = nullptr;
    s_published.store(nullptr);
    s_quitRun.store(engine::Engine::runId());
    s_quitting.store(true);
  }

 protected:
  GuardedSingletonComponent() = default;

 private:
  static void Hold(T* instance) {
    s_instance = instance;
    s_publishedBase = instance;
    s_published.store(instance);
  }

  static inline std::recursive_mutex s_lock;
  static inline engine::Ref<T> s_instance;
  static inline std::atomic<T*> s_published{nullptr};
  static inline const GuardedSingletonComponent* s_publishedBase = nullptr;
  static inline std::atomic<bool> s_quitting{false};
  static inline std::atomic<uint64_t> s_quitRun{0};
};

}  // namespace orvo
