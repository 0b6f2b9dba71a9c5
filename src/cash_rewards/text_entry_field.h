#pragma once
// TextEntryField: a one-line text input built from the engine's widgets (a
// button to focus it and a label that shows what was typed, or a grey
// placeholder). The engine has no keyboard path, so the program feeds typed
// text to the focused field with TypeText / Backspace. What is typed stays
// in this component only: never logged, never stored.

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Text;
}

namespace ringfall::cash_rewards {

class TextEntryField : public engine::Component {
 public:
  static constexpr int kMaxCharacters = 64;

  // Builds the field under `parent`: background, label and focus button.
  static TextEntryField* Create(const std::string& name, engine::GameObject& parent, const std::string& placeholder,
                                float y);

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  void Focus();
  bool focused() const;

  // The field that has the keyboard, or nullptr.
  static TextEntryField* Focused();
  // Appends UTF-8 text to the focused field (control characters dropped,
  // at most kMaxCharacters in all). False when no field is focused.
  static bool TypeText(std::string_view utf8);
  // Removes the focused field's last character.
  static bool Backspace();

  void OnDisable() override;

 private:
  void Refresh();

  std::string text_;
  std::string placeholder_;
  engine::Ref<engine::Text> label_;
};

}  // namespace ringfall::cash_rewards
