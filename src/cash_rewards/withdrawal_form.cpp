/*
 * Checks a filled-in withdrawal form field by field and picks the tip text for the first field
 * that fails.
 */
#include "cash_rewards/withdrawal_form.h"

#include "cash_rewards/cash_texts.h"

namespace ringfall::cash_rewards {

int CharacterCount(const std::string& text) {
  int count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts as 1.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::optional<std::string> FormTip(const WithdrawalForm& form) {
  if (form.name.empty()) return CashText("CASH_ENTER_NAME");
  if (form.account.empty()) return CashText("CASH_ENTER_ACCOUNT");
  if (form.phone.empty()) return CashText("CASH_ENTER_PHONE");
  if (CharacterCount(form.phone) != 11) return CashText("CASH_BAD_PHONE");
  return std::nullopt;
}

}  // namespace ringfall::cash_rewards
