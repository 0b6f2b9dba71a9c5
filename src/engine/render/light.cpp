/*
 * Tracks enabled lights in one shared list that RenderList::Build reads; enabling twice adds a
 * light once, and both disabling and destruction take it out.
 */
#include "engine/render/light.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Light*>& Lights() {
  static auto* list = new std::vector<Light*>;
  return *list;
}
}  // namespace

const std::vector<Light*>& Light::allLights() { return Lights(); }

void Light::OnEnable() {
  auto& list = Lights();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() { std::erase(Lights(), this); }

Light::~Light() { std::erase(Lights(), this); }

}  // namespace engine
