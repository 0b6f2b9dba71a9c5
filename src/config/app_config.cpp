/*
 * Loads the app settings from a JSON text resource and shares one immutable copy with its callers.
 * Instance() reads the text, Parse() turns it into a record, and the result stays in a
 * mutex-guarded holder. GetLocalizedConfig() then picks a language entry from such a record, by
 * default with the code that lang() derives from the system language.
 */
#include "config/app_config.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/device/device.h"

namespace OrvoGames::BuildTools::Config {
namespace {

constexpr const char* kResource = "Configs/AppConfig";

struct Held {
  std::mutex mutex;
  bool read = false;
  std::shared_ptr<const AppConfig> settings;
};

Held& held() {
  static Held* h = new Held();  // never destroyed: read from any thread until exit
  return *h;
}

}  // namespace

std::optional<AppConfig> AppConfig::Parse(std::string_view text) {
  // With exceptions off, bad JSON comes back as a discarded value, which has to be tested before
  // anything else.
  const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    engine::Log::Warning("AppConfig: the settings are not valid JSON");
    return std::nullopt;
  }
  if (!root.is_object()) {
    engine::Log::Warning("AppConfig: the settings are not a JSON object");
    return std::nullopt;
  }
  AppConfig settings;
  ::OrvoGames::Config::JsonReader reader("AppConfig");
  ReadJsonFields(reader, root, settings);
  return settings;
}

std::shared_ptr<const AppConfig> AppConfig::Instance() {
  Held& h = held();
  // Held through the load, so a second caller waits and then gets the same object.
  std::lock_guard lock(h.mutex);
  if (!h.read) {
    // Set before the load, so a missing or unreadable resource is tried and logged once; later
    // calls return nullptr until ReloadForTests().
    h.read = true;
    const std::optional<std::string> text = engine::Resources::Load(kResource);
    if (!text) {
      engine::Log::Error(std::string("AppConfig: resource ") + kResource + " is missing");
    } else if (std::optional<AppConfig> settings = Parse(*text)) {
      h.settings = std::make_shared<const AppConfig>(std::move(*settings));
    } else {
      engine::Log::Error(std::string("AppConfig: resource ") + kResource + " is unreadable");
    }
  }
  return h.settings;
}

void AppConfig::ReloadForTests() {
  Held& h = held();
  std::lock_guard lock(h.mutex);
  h.read = false;
  h.settings.reset();
}

std::string AppConfig::lang() {
  const std::string language = engine::Device::systemLanguage();
  if (language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional") return "cn";
  return "en";
}

LocalizedConfig AppConfig::GetLocalizedConfig(const std::string& langName) const {
  for (const LocalizedConfig& entry : localizedConfigs) {
    // Exact match: with only a "cn" entry, "en" falls through to that entry below.
    if (entry.lang == langName) return entry;
  }
  if (localizedConfigs.empty()) {
    engine::Log::Warning(engine::LogTag{"config.no_localized_configs"},
                         "AppConfig: no localizedConfigs; there is no remote configuration address");
    return LocalizedConfig{};
  }
  return localizedConfigs.front();
}

}  // namespace OrvoGames::BuildTools::Config
