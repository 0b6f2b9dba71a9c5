/*
 * Keeps one key-to-text table for the requested language group and reads it when needed.
 * SetLanguage just records the request; Instance compares it with the group the table was read for
 * and calls Load when they differ or the table is marked unread. Load fills the table through
 * ParseLocalizationData, and a failure leaves it empty, so Translate hands keys back unchanged.
 * The table is rebuilt in place, so a new language takes effect at the next call of Instance.
 */
#include "i18n/lang.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace ringfall::i18n {
namespace {

std::string& RequestedLanguage() {
  static std::string language = "en";
  return language;
}

}  // namespace

std::optional<LocalizationData> ParseLocalizationData(std::string_view json) {
  // With exceptions off, bad input yields a discarded value instead of a throw, so that is tested
  // first.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  RF_FAIL_COND_V_MSG(doc.is_discarded(), std::nullopt, "[Lang] the text table is not valid JSON");
  RF_FAIL_COND_V_MSG(!doc.is_object(), std::nullopt, "[Lang] the text table is not a JSON object");

  LocalizationData data;
  if (auto it = doc.find("fontPath"); it != doc.end() && it->is_string()) data.fontPath = it->get<std::string>();
  auto items = doc.find("items");
  if (items == doc.end()) {
    engine::Log::Warning("[Lang] the text table has no \"items\"");
    return data;
  }
  // Returns what was read so far, so a fontPath survives a bad "items".
  RF_FAIL_COND_V_MSG(!items->is_array(), data, "[Lang] \"items\" of the text table is not an array");
  std::size_t index = 0;
  for (const nlohmann::json& item : *items) {
    auto key = item.is_object() ? item.find("key") : item.end();
    auto value = item.is_object() ? item.find("value") : item.end();
    if (!item.is_object() || key == item.end() || value == item.end() || !key->is_string() || !value->is_string()) {
      engine::Log::Warning("[Lang] item " + std::to_string(index) + " lacks a string key and value; skipped");
    } else {
      data.items.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    ++index;
  }
  return data;
}

// Gives the instance without loading, so ReloadForTests can mark it stale without setting off a
// read.
Lang& Lang::Held() {
  static Lang lang;
  return lang;
}

Lang& Lang::Instance() {
  Lang& lang = Held();
  if (!lang.loaded_ || lang._language != RequestedLanguage()) lang.Load();
  return lang;
}

void Lang::SetLanguage(const std::string& language) {
  if (language != "cn" && language != "en") {
    engine::Log::Warning("[Lang] unknown language group '" + language + "'; \"en\" used");
    RequestedLanguage() = "en";
    return;
  }
  RequestedLanguage() = language;
}

void Lang::ReloadForTests() { Held().loaded_ = false; }

void Lang::Load() {
  // Set before the read, so a missing or bad resource is not tried again on each access.
  loaded_ = true;
  _language = RequestedLanguage();
  localizedText.clear();
  fontPath.clear();
  const std::string name = "Lang/" + _language;
  const std::optional<std::string> text = engine::Resources::Load(name);
  if (!text) {
    engine::Log::Warning("[Lang] text resource \"" + name + "\" not found; keys are shown");
    return;
  }
  std::optional<LocalizationData> data = ParseLocalizationData(*text);
  if (!data) return;
  fontPath = std::move(data->fontPath);
  for (LocalizationItem& item : data->items) {
    // When the key exists, try_emplace changes nothing: of two items "a" with texts "1" and "2",
    // "1" stays.
    auto [it, inserted] = localizedText.try_emplace(std::move(item.key), std::move(item.value));
    if (!inserted) engine::Log::Warning("[Lang] repeated key '" + it->first + "' in " + name + "; first kept");
  }
}

std::string Lang::Translate(const std::string& key) const {
  auto it = localizedText.find(key);
  return it != localizedText.end() ? it->second : key;
}

}  // namespace ringfall::i18n
