/*
 * Builds a label's text from its key; the member overload passes its own fields to the static one.
 */
#include "i18n/localized_text.h"

#include "i18n/language_localization_manager.h"
#include "i18n/text_case.h"
#include "i18n/text_replace.h"

std::string LocalizedText::ComposeText() const { return ComposeText(textID, XXX, capitalized); }

std::string LocalizedText::ComposeText(const std::string& textID, const std::string& XXX, bool capitalized) {
  std::string text = LanguageLocalizationManager::GetInstance()->GetString(textID);
  if (!XXX.empty()) text = OrvoGames::i18n::ReplaceAll(text, "XXX", XXX);
  // Upper-casing runs last, so the value put in for "XXX" is upper-cased too.
  if (capitalized) text = OrvoGames::i18n::ToUpperText(text);
  return text;
}
