#pragma once
// LocalizedText: the label component that shows one entry of the
// nine-language table on the Text of its object. Each time it is enabled it
// sets the text (colour markers applied, "XXX" replaced, upper-cased when
// asked) and, with `randomColor`, tints the label with a colour picked from
// `colorRange` by the game's random source.

#include <string>

#include "engine/anim/gradient.h"
#include "engine/scene/component.h"

namespace ringfall::i18n {

class LocalizedText : public engine::Cloneable<LocalizedText> {
 public:
  // Designer-set fields.
  std::string textID;        // the key
  std::string XXX;           // replaces every "XXX" of the text; empty: none
  bool capitalized = false;  // show the text in upper case
  bool randomColor = false;  // tint the label from its colour range
  engine::Gradient colorRange;

  void OnEnable() override;

  // The label's text: the looked-up text (with colour markers applied),
  // "XXX" replaced, then upper-cased when asked.
  std::string ComposeText() const;
  static std::string ComposeText(const std::string& textID, const std::string& XXX, bool capitalized);
};

}  // namespace ringfall::i18n
