/*
 * Gives each constructed material its own id, which assignment leaves alone while copying the
 * look.
 */
#include "engine/render/material.h"

#include <atomic>

namespace engine {
namespace {
// Atomic, so materials created on different threads still get different ids.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Material::Material() : id_(NextId()) {}

Material::Material(const Material& o)
    : name(o.name),
      color(o.color),
      textureName(o.textureName),
      tint(o.tint),
      renderQueue(o.renderQueue),
      id_(NextId()) {}

Material& Material::operator=(const Material& o) {
  name = o.name;
  color = o.color;
  textureName = o.textureName;
  tint = o.tint;
  renderQueue = o.renderQueue;
  return *this;  // keeps its own id
}

std::shared_ptr<Material> Material::Create(std::string name, const Color& color) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  return m;
}

// Channels multiply without clamping: 0.5 tinted by 0.5 gives 0.25, and a white tint changes
// nothing.
Color Material::finalColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

}  // namespace engine
