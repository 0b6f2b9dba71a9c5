#pragma once
// GlobalObject<T>: a component made once from the template named after T
// (T::TypeName()) and kept under the persistent "GameManagers" object.
// GetInstance() logs an error and returns nullptr while the template is
// missing or has no T on its root, and tries again on the next call.
// Main thread only.

#include <string>

#include "engine/core/log.h"
#include "engine/frame/main_thread.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "platform/type_name.h"

template <class T>
class GlobalObject : public engine::Component {
 public:
  static constexpr const char* kHolderName = "GameManagers";

  static T* GetInstance() {
    if (T* held = s_instance.get()) return held;
    if (!engine::MainThread::IsCurrent()) {
      engine::Log::Error("GlobalObject::GetInstance called off the main thread");
      return nullptr;
    }
    const std::string name = TypeNameOf<T>();
    if (!engine::Templates::Has(name)) return NotFound(name);
    // Awake runs when this build closes, after the instance is held, so an
    // Awake that asks for the instance gets this one.
    engine::BuildScope build;
    engine::GameObject* copy = engine::Object::Instantiate(name);
    T* instance = copy ? copy->GetComponent<T>() : nullptr;
    if (!instance) {
      if (copy) engine::Object::DestroyImmediate(copy);
      return NotFound(name);
    }
    engine::GameObject* holder = engine::Scene::Find(kHolderName);
    if (!holder) {
      holder = engine::GameObject::Create(kHolderName);
      engine::Object::DontDestroyOnLoad(holder);
    }
    copy->transform()->SetParent(holder->transform(), false);
    s_instance = instance;
    return instance;
  }

 private:
  static T* NotFound(const std::string& name) {
    engine::Log::Error("GlobalObject<" + name + ">: resource object \"" + name + "\" is not found");
    return nullptr;
  }

  static inline engine::Ref<T> s_instance;
};
