#pragma once
// TextureChanger: when its object starts, gives material `mat` the texture
// `texturte` (a resource name).

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine {
struct Material;
}

namespace ringfall::tower {

class TextureChanger : public engine::Cloneable<TextureChanger> {
 public:
  void Start() override;

  std::shared_ptr<engine::Material> mat;  // scene
  std::string texturte;                   // scene
};

}  // namespace ringfall::tower
