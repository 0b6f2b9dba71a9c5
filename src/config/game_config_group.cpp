#include "config/game_config_group.h"

#include "config/json_reader.h"

namespace OrvoGames::Config {

std::size_t IndexForDraw(const std::vector<int>& ratios, int r) {
  // 64-bit sum: ratios come from the document and may be huge or negative.
  int64_t sum = 0;
  // With ratios {30, 70}, a draw of 29 gives index 0 and a draw of 30 gives 1, because the
  // comparison is strict. A zero ratio is never picked by the sum.
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    sum += ratios[i];
    if (r < sum) return i;
  }
  // Reached when the ratios add up to no more than the draw, e.g. {10, 20} with 50.
  return 0;
}

tl::expected<ConfigDocumentRoot, std::string> ReadConfigDocumentRoot(std::string_view text) {
  ConfigDocumentRoot document;
  nlohmann::json& root = document.root;
  root = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    return tl::make_unexpected(std::string("the document is not valid JSON"));
  }
  if (!root.is_object()) {
    return tl::make_unexpected(std::string("the document is not a JSON object"));
  }
  const auto configs = root.find("configs");
  if (configs != root.end() && !configs->is_null()) {
    if (!configs->is_array()) {
      return tl::make_unexpected(std::string("'configs' is not a list"));
    }
    for (std::size_t i = 0; i < configs->size(); ++i) {
      if (!(*configs)[i].is_object()) {
        return tl::make_unexpected(std::string("'configs[" + std::to_string(i) + "]' is not an object"));
      }
    }
  }
  JsonReader reader("GameConfig");
  reader.Field(root, "enableConfigLoader", document.enableConfigLoader);
  reader.Field(root, "configLoaderTimeout", document.configLoaderTimeout);
  return document;
}

}  // namespace OrvoGames::Config
