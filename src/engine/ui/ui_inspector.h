#pragma once
// What the interface shows right now, widget by widget: for tests that check
// a layout as a player would see it, and for the program's --ui-dump. Every
// visible graphic and control under the active root canvases, in drawing
// order, with its place on screen in pixels (origin top left, y down, as in
// a screenshot).

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct UiWidgetInfo {
  std::string path;                                       // object names from the root canvas, joined by '/'
  std::string kind;                                       // "text", "image", "button", "toggle", "slider", "scroll"
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;  // screen pixels, y down
  std::string text;                                       // texts: what is shown
  float fontSize = 0.0f;                                  // texts: pixels per em on screen, after best fit
  // Part of it does not show: a mask cuts it, or a text's lines were cut
  // off at the bottom of its box.
  bool clipped = false;
  int canvasOrder = 0;  // which root canvas, in drawing order
  float alpha = 1.0f;   // drawn alpha, with the enclosing groups' (0 is never listed)
};

struct UiSnapshot {
  int screenWidth = 0, screenHeight = 0;
  std::vector<UiWidgetInfo> widgets;
};

// The interface as the next frame would draw it.
UiSnapshot InspectUi();

// What a player would call a broken layout, among the texts they can read
// (those not under a picture drawn after them at least half opaque): a text
// leaving the window, two texts overlapping by more than a tenth of the
// smaller, and (unless `wideScript`) a Chinese or Japanese character other
// than the currency sign 元 where `allowWide` does not let it be.
struct LayoutCheck {
  bool wideScript = false;
  std::function<bool(const UiWidgetInfo&)> allowWide;
};
std::vector<std::string> FindLayoutProblems(const UiSnapshot& snapshot, const LayoutCheck& check);
// The texts a player can read, in drawing order.
std::vector<UiWidgetInfo> ReadableTexts(const UiSnapshot& snapshot);

}  // namespace engine
