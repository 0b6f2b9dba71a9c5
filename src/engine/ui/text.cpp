/*
 * Holds a label's string and settings, lays them out on demand and paints the resulting runs.
 * Setters only mark the cached layout dirty; LayoutFor rebuilds it the next time layout or Paint
 * asks. The preferred sizes use a layout of their own, so asking for them leaves the cache alone.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_painter.h"

namespace engine {

void Text::SetText(std::string_view text) {
  // Setting the same string again costs no new layout, so callers may do it every frame.
  if (text == text_) return;
  text_.assign(text);
  Dirty();
}

void Text::SetFontSize(int size) {
  // A size of 0 becomes 1 and 900 becomes 500, with a warning in the log.
  const int clamped = std::clamp(size, 1, static_cast<int>(kMaxRichTextSize));
  if (clamped != size) Log::Warning("Text::SetFontSize: size out of range, clamped");
  if (clamped == fontSize_) return;
  fontSize_ = clamped;
  Dirty();
}

void Text::SetAlignment(TextAnchor anchor) {
  alignment_ = anchor;
  Dirty();
}
void Text::SetSupportRichText(bool on) {
  richText_ = on;
  Dirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  hWrap_ = mode;
  Dirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  vWrap_ = mode;
  Dirty();
}
void Text::SetLineSpacing(float spacing) {
  // NaN, infinite, zero and negative spacings fall back to 1.
  lineSpacing_ = std::isfinite(spacing) && spacing > 0.0f ? spacing : 1.0f;
  Dirty();
}
void Text::SetResizeTextForBestFit(bool on) {
  bestFit_ = on;
  Dirty();
}
void Text::SetBestFitRange(int minSize, int maxSize) {
  // Accepts the bounds in either order: (40, 10) gives 10 to 40.
  bestMin_ = std::clamp(std::min(minSize, maxSize), 1, static_cast<int>(kMaxRichTextSize));
  bestMax_ = std::clamp(std::max(minSize, maxSize), 1, static_cast<int>(kMaxRichTextSize));
  Dirty();
}

TextSettings Text::Settings(float width, float height) const {
  TextSettings s;
  s.fontSize = static_cast<float>(fontSize_);
  s.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  s.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  s.alignment = alignment_;
  s.horizontalOverflow = hWrap_;
  s.verticalOverflow = vWrap_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.bestFit = bestFit_;
  s.bestFitMinSize = bestMin_;
  s.bestFitMaxSize = bestMax_;
  s.boxWidth = width;
  s.boxHeight = height;
  return s;
}

const TextLayout& Text::LayoutFor(float width, float height) const {
  const uint32_t gen = TextMeasurer::generation();
  // The generation check catches a changed measurer, whose glyph widths could differ for the same
  // text and box. The returned reference is to the shared cache, so a later call with another size
  // changes what it shows.
  if (dirty_ || width != layoutWidth_ || height != layoutHeight_ || gen != layoutGeneration_) {
    LayoutText(text_, Settings(width, height), TextMeasurer::Current(), layout_);
    dirty_ = false;
    layoutWidth_ = width;
    layoutHeight_ = height;
    layoutGeneration_ = gen;
  }
  return layout_;
}

const TextLayout& Text::layout() const {
  const RectTransform* rt = rectTransform();
  const UiRect r = rt ? rt->rect() : UiRect{};
  return LayoutFor(r.width, r.height);
}

float Text::preferredWidth() const {
  TextSettings s = Settings(0.0f, 0.0f);
  // Overflow in both directions keeps the zero-sized box from wrapping or cutting the text, and
  // best fit is off so the nominal font size is measured.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.bestFit = false;
  TextLayout l;
  LayoutText(text_, s, TextMeasurer::Current(), l);
  return l.width;
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  TextSettings s = Settings(rt ? rt->rect().width : 0.0f, 0.0f);
  // The real width still decides the wrapping, but the zero height must not truncate lines.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.bestFit = false;
  TextLayout l;
  LayoutText(text_, s, TextMeasurer::Current(), l);
  return l.height;
}

void Text::Paint(UiPainter& painter, const UiNodeFrame& frame) const {
  const TextLayout& l = LayoutFor(frame.rect.width, frame.rect.height);
  const Color base = drawColor();
  const float left = frame.rect.x;
  // The rect's y grows upwards while baselines are measured down from the top, hence the
  // subtraction for the pen.
  const float top = frame.rect.yMax();
  for (const TextLine& line : l.lines) {
    for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
      const TextRun& run = l.runs[static_cast<size_t>(r)];
      Color c = run.hasColor ? run.color : base;
      // A run with its own colour still takes the label's alpha, so coloured words fade along with
      // the rest: 0.8 under a base of 0.5 draws at 0.4.
      if (run.hasColor) c.a *= base.a;
      const Vector2 pen{left + line.x + run.x, top - line.baseline};
      const float w = std::isfinite(outlineWidth) ? std::max(0.0f, outlineWidth) : 0.0f;
      const float sh = std::isfinite(shadowOffset) ? shadowOffset : 0.0f;
      if (w > 0.0f || sh != 0.0f) {
        Color o = outlineColor;
        o.a *= c.a;
        // Four shifted copies form the outline and the fifth the shadow, down and right. They are
        // added before the run itself so that it lies on top.
        const Vector2 around[] = {{-w, 0.0f}, {w, 0.0f}, {0.0f, -w}, {0.0f, w}, {sh, -sh}};
        for (const Vector2& d : around) {
          // Skips copies that would sit exactly under the run: with no outline and a shadow of 2,
          // just one copy is drawn.
          if (d.x == 0.0f && d.y == 0.0f) continue;
          painter.AddText(frame, pen + d, run.width, run.size, o, run.bold, l.TextOf(run));
        }
      }
      painter.AddText(frame, pen, run.width, run.size, c, run.bold, l.TextOf(run));
    }
  }
}

}  // namespace engine
