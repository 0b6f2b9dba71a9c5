/*
 * Loads a folder of PNGs into renderer textures and hands them out by file stem, registering each
 * stem with the renderer too, so materials can use the same names.
 */
#include "app/render/sprite_library.h"

#include <filesystem>

#include "app/image/png_file.h"
#include "app/render/gl_renderer.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace ringfall::app {

int SpriteLibrary::LoadFolder(GlRenderer& renderer, const std::string& folder) {
  int loaded = 0;
  std::error_code ec;
  // If the folder cannot be opened, the error code makes this an end iterator: the loop is
  // skipped, the warning below is logged and the result is 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // The comparison is case-sensitive, so "a.PNG" is passed over.
    if (entry.path().extension() != ".png") continue;
    const std::optional<RgbaImage> image = LoadPng(entry.path().string());
    if (!image) continue;
    Sprite s;
    s.texture = renderer.AddTexture(image->pixels.data(), image->width, image->height);
    s.width = image->width;
    s.height = image->height;
    sprites_[entry.path().stem().string()] = s;
    renderer.NameTexture(entry.path().stem().string(), s.texture);
    ++loaded;
  }
  if (ec) engine::Log::Warning("sprites: cannot read " + folder + ": " + ec.message());
  return loaded;
}

Sprite SpriteLibrary::Get(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  if (warned_.insert(name).second) engine::Log::Warning("sprites: no sprite named \"" + name + "\"");
  return Sprite{};
}

std::string AssetFolder(const std::string& name) {
  const std::string root = engine::Resources::Root();
  if (root.empty()) return {};  // no data folder; the caller reports the folder as unreadable
  std::filesystem::path resources = std::filesystem::path(root).lexically_normal();
  // A trailing slash leaves an empty filename, and parent_path would strip only that. Dropping it
  // first makes "game/resources/" with "Sprites" give "game/Sprites".
  if (!resources.has_filename()) resources = resources.parent_path();
  return (resources.parent_path() / name).string();
}

}  // namespace ringfall::app
