#pragma once
// What the window tells the game: the back action (Esc), the app going to
// the background or coming back (window focus lost / gained), and typed
// text for the input field that has the keyboard.

#include <functional>
#include <string_view>

namespace ringfall::app {

struct WindowHooks {
  std::function<void()> onBack;
  std::function<void(bool inForeground)> onFocusChanged;
  // Whether a text field has the keyboard: the window takes text input
  // (and shows the platform's input method) only then.
  std::function<bool()> wantsText;
  // Typed UTF-8 text, and Backspace (held keys repeat), while a field has it.
  std::function<void(std::string_view utf8)> onText;
  std::function<void()> onBackspace;
  std::function<void()> onSaveReplay;  // F5: save the last death as a replay
  std::function<void()> onConfirm;     // Space or Enter: the screen's main button
  // Left / A (-1) and Right / D (+1) turn the tower while held.
  std::function<void(int direction, bool down)> onTurnKey;
  // The mouse wheel: `lines` up (positive) or down at `position` (pixels, y up).
  std::function<void(float lines, float x, float y)> onScroll;
};

}  // namespace ringfall::app
