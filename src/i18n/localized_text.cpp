/*
 * Puts a looked-up text on the object's label each time the component is enabled. OnEnable goes
 * through the member ComposeText to the static one, which needs no component.
 */
#include "i18n/localized_text.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "i18n/language_localization_manager.h"
#include "i18n/text_case.h"
#include "i18n/text_replace.h"

namespace ringfall::i18n {

void LocalizedText::OnEnable() {
  auto* label = GetComponent<engine::Text>();
  if (!label) {
    engine::Log::Warning("[LocalizedText] \"" + gameObject()->name() + "\" has no label for \"" + textID + "\"");
    return;
  }
  label->SetText(ComposeText());
  if (randomColor) label->color = colorRange.Evaluate(engine::Random::Value());
}

std::string LocalizedText::ComposeText() const { return ComposeText(textID, XXX, capitalized); }

std::string LocalizedText::ComposeText(const std::string& textID, const std::string& XXX, bool capitalized) {
  std::string text = LanguageLocalizationManager::GetInstance()->GetString(textID);
  // Replaced before upper-casing, so the inserted text is raised too, and a lower-case "xxx" in
  // the table is not turned into a placeholder.
  if (!XXX.empty()) text = ReplaceAll(text, "XXX", XXX);
  if (capitalized) text = ToUpperText(text);
  return text;
}

}  // namespace ringfall::i18n
