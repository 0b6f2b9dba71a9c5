#pragma once
// Lays a label's text out in its box: rich-text styles, line breaks at
// spaces, before and after wide (CJK) characters and at '\n', words longer
// than a line broken between characters, alignment in nine positions,
// vertical truncation, and best fit (the largest whole font size in a range
// at which everything fits). Sizes and positions are in the label's own
// units (reference pixels); the measurer is asked at those sizes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/rich_text.h"

namespace engine {

class TextMeasurer;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  float fontSize = 40.0f;
  bool bold = false;
  bool italic = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;
  bool richText = true;
  bool bestFit = false;
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;
  float boxWidth = 0.0f;
  float boxHeight = 0.0f;
};

struct TextRun {
  uint32_t offset = 0;  // bytes in TextLayout::text
  uint32_t length = 0;
  float x = 0.0f;  // pen start, from the line's left end
  float width = 0.0f;
  float size = 0.0f;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;  // else the label's colour
  Color color;
};

struct TextLine {
  float x = 0.0f;         // left end, from the box's left edge (alignment)
  float top = 0.0f;       // from the box's top edge, downwards
  float baseline = 0.0f;  // from the box's top edge, downwards
  float height = 0.0f;
  float width = 0.0f;
  int firstRun = 0;
  int runCount = 0;
};

struct TextLayout {
  std::string text;  // the runs' characters
  std::vector<TextRun> runs;
  std::vector<TextLine> lines;  // the lines shown
  float fontSize = 0.0f;        // after best fit
  float width = 0.0f;           // widest line shown
  float height = 0.0f;          // all lines, shown or not
  bool truncated = false;       // lines were cut off at the bottom
  bool brokeWord = false;       // a word longer than a line was broken between characters

  void Clear();
  std::string_view TextOf(const TextRun& run) const { return std::string_view(text).substr(run.offset, run.length); }
};

void LayoutText(std::string_view source, const TextSettings& settings, const TextMeasurer& measurer, TextLayout& out);

}  // namespace engine
