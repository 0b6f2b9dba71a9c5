#pragma once
// SingletonComponent<T>: a component found in the scene or created on demand,
// kept across scene loads; a second one destroys itself when it wakes. The
// derived class does its start-up in AwakeValidly(), which runs only on the
// one instance. Instance() is main-thread only; from another thread it only
// returns an instance already held.

#include <atomic>
#include <string>

#include "engine/core/log.h"
#include "engine/frame/main_thread.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "platform/type_name.h"

namespace ringfall::platform {

template <class T>
class SingletonComponent : public engine::Component {
 public:
  static T* Instance() {
    if (!engine::MainThread::IsCurrent()) return s_published.load();
    if (T* held = s_instance.get()) return held;
    if (T* found = engine::Scene::FindObjectOfType<T>()) {
      Hold(found);
      return found;
    }
    const std::string name = TypeNameOf<T>();
    engine::Log::Info("Create singleton object: " + name);
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::Object::DontDestroyOnLoad(go);
    engine::Ref<T> created(go->AddComponent<T>());
    // Awake holds it; inside a build Awake comes later, so hold it here too.
    if (created && !s_instance.get()) Hold(created.get());
    if (!created || s_instance.get() != created.get()) {
      engine::Log::Warning("Can't find singleton object: " + name);
      engine::Log::Error("Can't create singleton object: " + name);
      return nullptr;
    }
    return created.get();
  }
  static T* CreateInstance() { return Instance(); }
  static bool IsInstantiated() {
    return engine::MainThread::IsCurrent() ? s_instance.get() != nullptr : s_published.load() != nullptr;
  }

  // Keeps this component's object across scene loads.
  void DontDestroyOnLoadObject() { engine::Object::DontDestroyOnLoad(gameObject()); }

  void Awake() final {
    T* self = static_cast<T*>(this);
    T* held = s_instance.get();
    if (!held) {
      Hold(self);
      DontDestroyOnLoadObject();
      AwakeValidly();
    } else if (held == self) {
      AwakeValidly();
    } else {
      engine::Object::Destroy(this);  // a duplicate
    }
  }

 protected:
  SingletonComponent() = default;
  ~SingletonComponent() override {
    if (s_publishedBase == this) {
      s_publishedBase = nullptr;
      s_published.store(nullptr);
    }
  }
  // The derived class's own start-up; runs once, on the held instance only.
  virtual void AwakeValidly() {}

 private:
  static void Hold(T* instance) {
    s_instance = instance;
    s_publishedBase = instance;
    s_published.store(instance);
  }

  static inline engine::Ref<T> s_instance;
  // The held instance as other threads see it (cleared when it is freed).
  static inline std::atomic<T*> s_published{nullptr};
  static inline const SingletonComponent* s_publishedBase = nullptr;  // main thread
};

}  // namespace ringfall::platform
