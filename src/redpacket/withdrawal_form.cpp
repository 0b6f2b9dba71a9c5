/*
 * Checks run in field order, presence before phone length, and characters are counted by skipping
 * UTF-8 continuation bytes (10xxxxxx), so "李a" counts 2.
 */
#include "redpacket/withdrawal_form.h"

namespace orvo {

int CharacterCount(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::optional<std::string> FormTip(const WithdrawalForm& form) {
  if (form.name.empty()) return "请输入姓名";
  if (form.account.empty()) return "请输入支付宝账号";
  if (form.phone.empty()) return "请输入手机号";
  if (CharacterCount(form.phone) != 11) return "请输入正确的手机号";
  return std::nullopt;
}

}  // namespace orvo
