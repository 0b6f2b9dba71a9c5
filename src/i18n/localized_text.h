#pragma once
// The text logic of the label component that shows one entry of the
// nine-language table. The label widget takes the composed text; picking a
// random colour from `colorRange` is the widget's part.

#include <string>

class LocalizedText {
 public:
  // Designer-set fields.
  std::string textID;        // the key
  std::string XXX;           // replaces every "XXX" of the text; empty: none
  bool capitalized = false;  // show the text in upper case
  bool randomColor = false;  // tint the label from its colour range

  // The label's text each time it is enabled: the looked-up text (with colour
  // markers applied), "XXX" replaced, then upper-cased when asked.
  std::string ComposeText() const;
  static std::string ComposeText(const std::string& textID, const std::string& XXX, bool capitalized);
};
