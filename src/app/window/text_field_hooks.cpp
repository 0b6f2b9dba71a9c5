/*
 * Fills three window hooks with lambdas that capture nothing and ask TextEntryField on each call,
 * so a focus change needs no reconnecting.
 */
#include "app/window/text_field_hooks.h"

#include <string_view>

#include "cash_rewards/text_entry_field.h"

namespace ringfall::app {

void ConnectTextFields(WindowHooks& hooks) {
  hooks.wantsText = [] { return ringfall::cash_rewards::TextEntryField::Focused() != nullptr; };
  hooks.onText = [](std::string_view utf8) { ringfall::cash_rewards::TextEntryField::TypeText(utf8); };
  hooks.onBackspace = [] { ringfall::cash_rewards::TextEntryField::Backspace(); };
}

}  // namespace ringfall::app
