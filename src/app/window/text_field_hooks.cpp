#include "app/window/text_field_hooks.h"

#include <string_view>

#include "redpacket/text_entry_field.h"

namespace ringfall::app {

void ConnectTextFields(WindowHooks& hooks) {
  hooks.wantsText = [] { return orvo::TextEntryField::Focused() != nullptr; };
  hooks.onText = [](std::string_view utf8) { orvo::TextEntryField::TypeText(utf8); };
  hooks.onBackspace = [] { orvo::TextEntryField::Backspace(); };
}

}  // namespace ringfall::app
