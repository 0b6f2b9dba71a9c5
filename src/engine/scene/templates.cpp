/*
 * Maps names to factory functions and builds an object tree from one on request. Build creates the
 * root, lets the factory fill it in while a build scope is open, and returns it, or destroys it
 * again if the factory throws. The registry is one static map shared by the methods.
 */
#include "engine/scene/templates.h"

#include <exception>
#include <map>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::map<std::string, TemplateFactory, std::less<>>& registry() {
  static std::map<std::string, TemplateFactory, std::less<>> r;
  return r;
}

}  // namespace

void Templates::Register(std::string name, TemplateFactory factory) {
  if (!factory) {
    Log::Error("Templates::Register: template \"" + name + "\" has no factory");
    return;
  }
  registry()[std::move(name)] = std::move(factory);
}

bool Templates::Has(std::string_view name) { return registry().find(name) != registry().end(); }

void Templates::Unregister(std::string_view name) {
  auto it = registry().find(name);
  if (it != registry().end()) registry().erase(it);
}

void Templates::Clear() { registry().clear(); }

GameObject* Templates::Build(std::string_view name, Transform* parent) {
  auto it = registry().find(name);
  if (it == registry().end()) {
    Log::Error("Instantiate: no template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // A copy: the factory may register templates itself.
  const TemplateFactory factory = it->second;
  // Opened before the root exists, so each return path below closes it last. On failure the tree
  // is destroyed while the scope is still open, so the components it holds back never get Awake,
  // OnEnable or OnDestroy.
  BuildScope build;
  GameObject* root = GameObject::Create(std::string(name) + "(Clone)", parent);
  try {
    factory(*root);
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "in the factory of template " + std::string(name));
    World::DestroyNow(root);
    return nullptr;
  } catch (...) {
    Log::Exception("unknown exception", "in the factory of template " + std::string(name));
    World::DestroyNow(root);
    return nullptr;
  }
  return root;
}

}  // namespace engine
