/*
 * Works out the text, font and layout of a label for the current language group, with the
 * translation and group name taken from Lang and one font name shared by the labels.
 */
#include "i18n/lang_text.h"

#include "i18n/lang.h"

namespace ringfall::i18n {
namespace {

std::string& SharedFont() {
  static std::string font;
  return font;
}

}  // namespace

const std::string& LangText::SharedDefaultFont() { return SharedFont(); }
void LangText::ResetSharedDefaultFont() { SharedFont().clear(); }

LangTextLook LangText::Start(const std::string& authoredText) const {
  const Lang& lang = Lang::Instance();
  // Once set, the font also goes to labels started later under "cn", until it is reset.
  if (SharedFont().empty() && lang._language != "cn") SharedFont() = kDefaultFontResource;

  LangTextLook look;
  look.text = lang.Translate(authoredText);
  look.font = SharedFont();
  for (const LangTextConfig& config : langConfigs) {
    if (config.langName != lang._language) continue;
    look.bestFit = config.bestFit;
    if (config.fontSize != 0) look.fontSize = config.fontSize;
    if (config.height != 0) look.height = config.height;
    break;
  }
  return look;
}

}  // namespace ringfall::i18n
