#pragma once
// Templates ("prefabs"): named factory functions that build an object tree.
// Instantiate creates the root object (named "<name>(Clone)") and hands it to
// the factory, which adds components, fields and children. The factory runs
// inside a build, so Awake sees the values it sets. Templates are factories
// only; copying a live tree is Instantiate(const GameObject&) with Clone().

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

using TemplateFactory = std::function<void(GameObject& root)>;

class Templates {
 public:
  // Registers or replaces the template `name`.
  static void Register(std::string name, TemplateFactory factory);
  static bool Has(std::string_view name);
  static void Unregister(std::string_view name);
  static void Clear();

  // The built copy under `parent`, or nullptr with an error log when the name
  // is unknown or the factory throws. Object::Instantiate calls this.
  static GameObject* Build(std::string_view name, Transform* parent);
};

}  // namespace engine
