// Keyboard text for the withdrawal form's fields: whatever bytes the window
// hands over (0xFF stands for a Backspace between typed runs), the field
// keeps no control characters, at most its character limit, and at most
// four bytes per character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cash_rewards/text_entry_field.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ringfall::cash_rewards::TextEntryField* field = [] {
    engine::Log::SetEchoEnabled(false);
    engine::GameObject* form = engine::GameObject::Create("form");
    ringfall::cash_rewards::TextEntryField* f = ringfall::cash_rewards::TextEntryField::Create("field", *form, "hint",
                                                                                               0.0f);
    f->Focus();
    return f;
  }();
  field->SetText("");
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i < size && data[i] != 0xFF) continue;
    ringfall::cash_rewards::TextEntryField::TypeText(
        std::string_view(reinterpret_cast<const char*>(data) + start, i - start));
    if (i < size) ringfall::cash_rewards::TextEntryField::Backspace();
    start = i + 1;
  }
  const std::string& text = field->text();
  if (text.size() > static_cast<size_t>(ringfall::cash_rewards::TextEntryField::kMaxCharacters) * 4) std::abort();
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) std::abort();
  }
  return 0;
}
