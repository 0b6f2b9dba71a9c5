/*
 * Turns address templates into anchored regular expressions for request paths. ConfigPathPatterns
 * reads the templates from the settings and hands each to PathPatternFromTemplate, whose empty
 * result means skip. The built-in pattern is added last, so the list is never empty even when the
 * settings are missing or unreadable.
 */
#include "config_paths.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace devserver {

const char* const kBuiltInConfigPattern = "^/config/[A-Za-z_-]+/[^/?]+$";

std::string PathPatternFromTemplate(const std::string& urlTemplate) {
  std::string path = urlTemplate;
  const std::size_t scheme = path.find("://");
  if (scheme != std::string::npos) {
    const std::size_t slash = path.find('/', scheme + 3);
    path = slash == std::string::npos ? "/" : path.substr(slash);
  }
  // A path "/c.d/{0}?t={1}" is cut here to "/c.d/{0}", which ends up as the pattern
  // "^/c\.d/[^/?]+$".
  path = path.substr(0, path.find_first_of("?#"));
  if (path.empty() || path[0] != '/') return {};
  std::string pattern = "^";
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path.compare(i, 3, "{0}") == 0 || path.compare(i, 3, "{1}") == 0) {
      pattern += "[^/?]+";
      // Together with the loop's own step this skips the three characters of the placeholder.
      i += 2;
      continue;
    }
    const char c = path[i];
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}

std::vector<std::string> ConfigPathPatterns(const std::string& appConfigJson, std::string& warning) {
  std::vector<std::string> patterns;
  if (!appConfigJson.empty()) {
    // With exceptions off, a syntax error gives a discarded value, which is tested next.
    const nlohmann::json doc = nlohmann::json::parse(appConfigJson, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      warning = "app settings are not a JSON object; using the built-in configuration path only";
    } else if (doc.contains("localizedConfigs") && doc["localizedConfigs"].is_array()) {
      for (const auto& entry : doc["localizedConfigs"]) {
        if (!entry.is_object() || !entry.contains("configURL") || !entry["configURL"].is_string()) continue;
        const std::string pattern = PathPatternFromTemplate(entry["configURL"].get<std::string>());
        if (!pattern.empty() && std::find(patterns.begin(), patterns.end(), pattern) == patterns.end()) {
          patterns.push_back(pattern);
        }
      }
    }
  }
  if (std::find(patterns.begin(), patterns.end(), kBuiltInConfigPattern) == patterns.end()) {
    patterns.emplace_back(kBuiltInConfigPattern);
  }
  return patterns;
}

}  // namespace devserver
