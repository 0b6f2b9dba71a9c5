#pragma once
// The configuration document: the alternative configurations (one per A/B
// label) and the switch for a second configuration source. Reading it never
// throws: text that is not JSON, or JSON of the wrong shape (the root not an
// object, `configs` not a list of objects), is refused with a reason; a
// single field of the wrong type keeps its default with a warning.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "config/json_reader.h"
#include "engine/core/random.h"

namespace OrvoGames::Config {

// Picks the configuration of a draw `r` in [0, 100): the first whose running
// sum of label ratios exceeds `r`, else the first. `ratios` must not be empty.
std::size_t IndexForDraw(const std::vector<int>& ratios, int r);

// The parsed document and its root fields, once its shape is checked (its
// `configs`, when present, a list of objects), or why it is refused.
struct ConfigDocumentRoot {
  nlohmann::json root;
  bool enableConfigLoader = false;
  float configLoaderTimeout = 3.0f;
};
tl::expected<ConfigDocumentRoot, std::string> ReadConfigDocumentRoot(std::string_view text);

template <class T>
class GameConfigGroup {
 public:
  std::vector<T> configs;  // order matters for the draw and the fallback
  bool enableConfigLoader = false;
  float configLoaderTimeout = 3.0f;  // seconds, for the second source

  // The configuration for a stored label (nothing: no label stored yet): the
  // first with exactly that label, else one drawn by the label ratios.
  // nullptr when `configs` is empty.
  const T* GetConfigByLabel(const std::optional<std::string>& label) const {
    if (configs.empty()) return nullptr;
    if (label) {
      for (const T& config : configs) {
        if (config.getUserLabel() == *label) return &config;
      }
    }
    std::vector<int> ratios;
    ratios.reserve(configs.size());
    for (const T& config : configs) ratios.push_back(config.getLabelRatio());
    return &configs[IndexForDraw(ratios, engine::Random::Range(0, 100))];
  }

  // Reads a document, or says why it is not a usable one.
  static tl::expected<GameConfigGroup, std::string> Parse(std::string_view text) {
    tl::expected<ConfigDocumentRoot, std::string> document = ReadConfigDocumentRoot(text);
    if (!document) return tl::make_unexpected(std::move(document.error()));
    GameConfigGroup group;
    group.enableConfigLoader = document->enableConfigLoader;
    group.configLoaderTimeout = document->configLoaderTimeout;
    const nlohmann::json& root = document->root;
    const auto it = root.find("configs");
    if (it != root.end() && it->is_array()) {
      JsonReader reader("GameConfig");
      group.configs.reserve(it->size());
      for (std::size_t i = 0; i < it->size(); ++i) {
        T config;
        reader.ReadRecord("configs[" + std::to_string(i) + "]", (*it)[i], config);
        group.configs.push_back(std::move(config));
      }
    }
    return group;
  }
};

}  // namespace OrvoGames::Config
