#pragma once
// The text logic of the label component that translates its authored text
// through Lang and adjusts font and layout per language group. The label
// widget applies the resulting look.

#include <optional>
#include <string>
#include <vector>

namespace ringfall::i18n {

struct LangTextConfig {
  std::string langName;
  bool bestFit = false;
  int fontSize = 0;  // 0 keeps the label's size
  int height = 0;    // 0 keeps the label's height
};

// What the label becomes when its scene starts; unset fields keep the label's
// own value.
struct LangTextLook {
  std::string text;
  std::string font;  // a font resource name; empty keeps the label's font
  std::optional<bool> bestFit;
  std::optional<int> fontSize;
  std::optional<int> height;
};

class LangText {
 public:
  std::vector<LangTextConfig> langConfigs;

  // The look for a label authored with `authoredText` in the current language
  // group. The first call outside "cn" makes the font resource "new" the
  // shared default font of all such labels.
  LangTextLook Start(const std::string& authoredText) const;

  // The shared default font resource name; empty while none is set.
  static const std::string& SharedDefaultFont();
  static void ResetSharedDefaultFont();

  static constexpr const char* kDefaultFontResource = "new";
};

}  // namespace ringfall::i18n
