#pragma once
// The cash-reward panels' texts in the player's language (the nine-language
// table); "XXX" in a text is replaced by `xxx`. The currency sign 元 is part
// of the feature and added by the callers.

#include <string>

#include "i18n/language_localization_manager.h"

namespace ringfall::cash_rewards {

inline std::string CashText(const std::string& key, const std::string& xxx = {}) {
  ringfall::i18n::LanguageLocalizationManager* texts = ringfall::i18n::LanguageLocalizationManager::GetInstance();
  return xxx.empty() ? texts->GetString(key) : texts->GetString(key, xxx);
}

}  // namespace ringfall::cash_rewards
