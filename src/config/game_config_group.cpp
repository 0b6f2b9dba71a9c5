/*
 * Holds the non-template part of reading a configuration document. The shape check runs before the
 * template turns list elements into records, and the weighted pick works on plain ratios gathered
 * by the caller.
 */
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

bool ReadConfigDocumentRoot(std::string_view text, nlohmann::json& root, bool& enableConfigLoader,
                            float& configLoaderTimeout, std::string& error) {
  root = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "the document is not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "the document is not a JSON object";
    return false;
  }
  const auto configs = root.find("configs");
  if (configs != root.end() && !configs->is_null()) {
    if (!configs->is_array()) {
      error = "'configs' is not a list";
      return false;
    }
    for (std::size_t i = 0; i < configs->size(); ++i) {
      if (!(*configs)[i].is_object()) {
        error = "'configs[" + std::to_string(i) + "]' is not an object";
        return false;
      }
    }
  }
  // Read last, so a refused document leaves both settings as the caller had them.
  JsonReader reader("GameConfig");
  reader.Field(root, "enableConfigLoader", enableConfigLoader);
  reader.Field(root, "configLoaderTimeout", configLoaderTimeout);
  return true;
}

}  // namespace OrvoGames::Config
