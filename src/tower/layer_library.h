#pragma once
// The layer patterns of the scene: the six pools (begin, easy, mid, hard,
// harder, hell), the first layer and the finish layer, read once from
// assets/Resources/Layers. The manifest "Layers/pools" lists each pool's
// pattern files in order ("<pool>,Layers/<file>"); a missing or invalid
// pattern file is left out of its pool with an error line. The finish layer
// and the first layer fall back to a whole ring when their file is bad, so
// a tower always has a top and a bottom.
//
// RegisterTemplates() makes every pattern a template (named after its file)
// that builds the layer's objects.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tower/layer_pattern.h"

namespace ringfall::tower {

enum class PoolId { begin = 0, easy, mid, hard, harder, hell };
inline constexpr int kPoolCount = 6;
const char* PoolName(PoolId pool);

inline constexpr const char* kManifestResource = "Layers/pools";
inline constexpr const char* kFirstLayerResource = "Layers/first";
inline constexpr const char* kFinishLayerResource = "Layers/finish";

// One manifest line: the pool and the pattern resource.
struct ManifestEntry {
  PoolId pool;
  std::string resource;
};
// The valid lines of a manifest; each bad line is skipped with an error line.
std::vector<ManifestEntry> ParsePoolManifest(std::string_view text);

class LayerLibrary {
 public:
  // Loaded on first use and kept for the process.
  static const LayerLibrary& Get();
  // Reads the resources again (tests that override them).
  static void Reload();

  // Registers a template for every pattern, the first and the finish layer.
  void RegisterTemplates() const;

  // Template names of a pool, in manifest order.
  const std::vector<std::string>& pool(PoolId id) const { return pools_[static_cast<int>(id)]; }
  const LayerPattern& first() const { return first_; }
  const LayerPattern& finish() const { return finish_; }
  // nullptr for an unknown name.
  const LayerPattern* Find(std::string_view templateName) const;
  const std::vector<LayerPattern>& patterns() const { return patterns_; }

 private:
  void Load();

  std::vector<LayerPattern> patterns_;  // every pool pattern; name = template name
  std::array<std::vector<std::string>, kPoolCount> pools_;
  LayerPattern first_;
  LayerPattern finish_;
};

}  // namespace ringfall::tower
