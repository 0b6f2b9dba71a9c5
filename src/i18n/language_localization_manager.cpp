/*
 * Serves interface texts by key from one table held for the whole process. The first lookup finds
 * no table and runs Load, which picks the column from the device language. The GetString forms go
 * through Find, which warns about a missing key, and fill in markers on a copy; GetStringOr looks
 * the key up itself and stays silent. The table stays until Load replaces it or ReloadForTests
 * drops it.
 */
#include "i18n/language_localization_manager.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "i18n/language_index.h"
#include "i18n/text_replace.h"

namespace ringfall::i18n {

namespace {

constexpr const char* kTableResource = "Localization";
constexpr const char* kLanguagePref = "currentLanguage";
// Missing keys are remembered so each is warned about once; past this many
// distinct keys the warnings stop growing the set.
constexpr std::size_t kMaxWarnedKeys = 1024;

}  // namespace

LanguageLocalizationManager* LanguageLocalizationManager::GetInstance() {
  // A plain process-wide instance until the resource-created global objects
  // of the platform layer exist.
  static LanguageLocalizationManager instance;
  return &instance;
}

void LanguageLocalizationManager::Load() {
  using namespace ringfall::i18n;
  const std::string systemLanguage = engine::Device::systemLanguage();
  currentLanguage = LanguageIndexFor(systemLanguage);
  // Written on each load, so the preference follows the system language and an earlier value is
  // overwritten.
  engine::PlayerPrefs::SetInt(kLanguagePref, currentLanguage);
  warnedKeys_.clear();

  const std::optional<std::string> text = engine::Resources::Load(kTableResource);
  if (!text) {
    engine::Log::Error(std::string("[Localization] text resource \"") + kTableResource +
                       "\" not found; keys are shown instead of texts");
    // An empty table, not an unset one: later lookups miss and show keys instead of trying to load
    // again.
    localization.emplace();
    return;
  }
  localization = ParseLocalizationTable(*text, currentLanguage);
  engine::Log::Info("[Localization] " + std::to_string(localization->size()) + " texts loaded for " + systemLanguage +
                    " (" + LanguageCode(currentLanguage) + ")");
}

void LanguageLocalizationManager::ReloadForTests() {
  localization.reset();
  warnedKeys_.clear();
}

// The pointer leads into the table, so it holds only until the next Load or ReloadForTests; the
// GetString forms copy from it at once.
const std::string* LanguageLocalizationManager::Find(const std::string& key) {
  if (!localization) Load();
  auto it = localization->find(key);
  if (it != localization->end()) return &it->second;
  // The size test comes first, so once 1024 keys are remembered, further ones are neither stored
  // nor warned about. Below that, insert tells whether the key is new.
  if (warnedKeys_.size() < kMaxWarnedKeys && warnedKeys_.insert(key).second) {
    engine::Log::Warning("[Localization] no text for key '" + key + "'; the key is shown");
  }
  return nullptr;
}

std::string LanguageLocalizationManager::GetStringOr(const std::string& key, const std::string& fallback) {
  if (!localization) Load();
  auto it = localization->find(key);
  return it != localization->end() ? it->second : fallback;
}

std::string LanguageLocalizationManager::GetString(const std::string& key) {
  const std::string* text = Find(key);
  if (!text) return key;
  return ReplaceAll(ReplaceAll(*text, "<<", "<color=#ffffffff>"), ">>", "</color>");
}

std::string LanguageLocalizationManager::GetString(const std::string& key, const std::string& XXX) {
  const std::string* text = Find(key);
  if (!text) return key;
  return ReplaceAll(*text, "XXX", XXX);
}

std::string LanguageLocalizationManager::GetString(const std::string& key, const std::string& XXX,
                                                   const std::string& YYY) {
  const std::string* text = Find(key);
  if (!text) return key;
  return ReplaceAll(ReplaceAll(*text, "XXX", XXX), "YYY", YYY);
}

}  // namespace ringfall::i18n
