#pragma once
// Surface look of a renderer. Renderers share materials by pointer, so a
// theme change recolours everything that uses the material. Draw items of
// one material are batched together.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/color.h"

namespace engine {

enum RenderQueue : int {
  kQueueBackground = 1000,
  kQueueGeometry = 2000,
  kQueueAlphaTest = 2450,
  kQueueTransparent = 3000,  // from here on: blended, drawn back to front
  kQueueOverlay = 4000,
};

struct Material {
  Material();
  Material(const Material& other);  // a copy is a new material with its own id
  Material& operator=(const Material& other);
  static std::shared_ptr<Material> Create(std::string name, const Color& color = Color::white());

  std::string name;
  Color color = Color::white();
  std::string textureName;      // under Resources; empty: none
  Color tint = Color::white();  // multiplies colour and texture
  int renderQueue = kQueueGeometry;

  bool transparent() const { return renderQueue >= kQueueTransparent; }
  // Colour and tint together, as drawn.
  Color finalColor() const;
  uint64_t id() const { return id_; }

 private:
  uint64_t id_;
};

}  // namespace engine
