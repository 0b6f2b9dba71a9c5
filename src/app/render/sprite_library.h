#pragma once
// The interface sprites (assets/Sprites/*.png) as renderer textures, by
// name without extension. An unknown name is logged once and draws white.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/render/batch_2d.h"

namespace ringfall::app {

class GlRenderer;

struct Sprite {
  TextureId texture = kWhiteTexture;
  int width = 1;
  int height = 1;
};

class SpriteLibrary {
 public:
  // Loads every PNG in `folder`; returns how many loaded.
  int LoadFolder(GlRenderer& renderer, const std::string& folder);
  Sprite Get(const std::string& name);
  bool Has(const std::string& name) const { return sprites_.count(name) != 0; }
  size_t size() const { return sprites_.size(); }

 private:
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_set<std::string> warned_;
};

// Where the sounds and sprites live: beside the resources folder.
std::string AssetFolder(const std::string& name);

}  // namespace ringfall::app
