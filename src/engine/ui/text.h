#pragma once
// Text: a label. Its string may carry rich-text tags (see rich_text.h);
// it is laid out in the element's rect with the installed TextMeasurer and
// drawn as one run per line and style. The layout is cached and redone only
// when the text, a setting, the rect size or the measurer changes.

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Cloneable<Text, Graphic> {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);

  // Settings; each setter marks the layout for redoing.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor);
  void SetSupportRichText(bool on);
  HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return vWrap_; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  void SetResizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return bestMin_; }
  int resizeTextMaxSize() const { return bestMax_; }
  void SetBestFitRange(int minSize, int maxSize);

  // An outline drawn around every glyph (`outlineWidth` in the element's
  // units; 0: none), so the text reads on any colour behind it, and a shadow
  // `shadowOffset` down and right (0: none); either may be used alone.
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.75f};
  float outlineWidth = 0.0f;
  float shadowOffset = 0.0f;

  // The layout for the element's current rect.
  const TextLayout& layout() const;
  // The size the text would take unwrapped (width) and wrapped in the rect (height).
  float preferredWidth() const;
  float preferredHeight() const;

  void Paint(UiPainter& painter, const UiNodeFrame& frame) const override;

 private:
  void Dirty() { dirty_ = true; }
  TextSettings Settings(float width, float height) const;
  const TextLayout& LayoutFor(float width, float height) const;

  std::string text_;
  int fontSize_ = 40;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1.0f;
  bool bestFit_ = false;
  int bestMin_ = 10;
  int bestMax_ = 40;

  mutable TextLayout layout_;
  mutable bool dirty_ = true;
  mutable float layoutWidth_ = -1.0f;
  mutable float layoutHeight_ = -1.0f;
  mutable uint32_t layoutGeneration_ = 0;
};

}  // namespace engine
