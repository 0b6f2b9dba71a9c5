#pragma once
// The withdrawal form's checks before anything is sent. The form holds the
// player's personal data: it is never logged or stored, only sent.

#include <optional>
#include <string>

namespace ringfall::cash_rewards {

struct WithdrawalForm {
  std::string name;
  std::string account;
  std::string phone;
};

// The tip for the first check that fails, or nothing when the form may be
// sent: a name, an account and a phone number of exactly 11 characters.
std::optional<std::string> FormTip(const WithdrawalForm& form);

// Characters of a UTF-8 text (not bytes).
int CharacterCount(const std::string& text);

}  // namespace ringfall::cash_rewards
