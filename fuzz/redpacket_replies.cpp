// Both sides of the cash-reward conversation. The game's readers of every
// reply and of the server list document, and the dev server's readers of
// request bodies, withdrawals and its rules: whatever the bytes, reading
// never crashes, and what is accepted is sound.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../server/routes/redpacket_rules.h"
#include "cash_rewards/cash_record.h"
#include "cash_rewards/reply_records.h"
#include "engine/core/log.h"

// Runs one input through the game's reply readers and then the server's rule and request readers.
// Each reader may refuse the bytes; the checks apply only to what it accepts. Amounts must be
// finite, and configurations and rules must survive being written out and read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view body(reinterpret_cast<const char*>(data), size);

  if (const auto login = ringfall::cash_rewards::ParseGCLogin(body)) {
    // The sum is optional, so it is tested only when the reply carried one.
    if (login->sumCash && !std::isfinite(*login->sumCash)) std::abort();
  }
  (void)ringfall::cash_rewards::ParseGCLookAd(body);
  if (const auto cash = ringfall::cash_rewards::ParseGCCash(body)) {
    if (!std::isfinite(cash->redMoney) || (cash->sumCash && !std::isfinite(*cash->sumCash))) std::abort();
  }
  if (const auto trigger = ringfall::cash_rewards::ParseGCCashTrigger(body)) {
    if (trigger->surplusCash && !std::isfinite(*trigger->surplusCash)) std::abort();
    (void)ringfall::cash_rewards::OrderNumberText(trigger->uuid, 1);
  }
  if (const auto record = ringfall::cash_rewards::ParseGCCashRecord(body)) {
    ringfall::cash_rewards::CashRecord shown;
    ringfall::cash_rewards::ApplyCashRecord(*record, 12345, shown);
    // The shown number may be at most five bytes longer than the record's uuid, and the date is
    // either empty or exactly 19 characters.
    if (shown.cashID.size() > record->uuid.size() + 5) std::abort();
    if (!shown.cashDate.empty() && shown.cashDate.size() != 19) std::abort();
  }
  if (const auto config = ringfall::cash_rewards::ParseRemoteConfig(body)) {
    const auto again = ringfall::cash_rewards::ParseRemoteConfig(ringfall::cash_rewards::RemoteConfigToJson(*config));
    if (!again || again->remoteUrl != config->remoteUrl || again->getCashLimit != config->getCashLimit) std::abort();
  }
  (void)ringfall::cash_rewards::RecordDateText(body);

  namespace rp = devserver::redpacket;
  rp::Rules rules;
  std::string error;
  if (rp::ParseRules(body, rules, error)) {
    if (rules.packetMinCents > rules.packetMaxCents || rules.packetMinCents < 1) std::abort();
    rp::Rules again;
    // Only acceptance of the written rules is tested here; the two sets of values are not
    // compared.
    if (!rp::ParseRules(rp::RulesToJson(rules).dump(), again, error)) std::abort();
  }
  if (const auto request = rp::ParseRequestBody(body)) {
    rp::Withdrawal w;
    const int64_t balance = 3000;
    // A false result means the withdrawal was accepted and w can be relied on. With this balance
    // an accepted amount lies between 1 and 3000 cents.
    if (!rp::CheckWithdrawal(*request, balance, w)) {
      if (w.amountCents <= 0 || w.amountCents > balance || !rp::IsMobileNumber(w.phone)) std::abort();
      // The full name must not appear inside its masked form. The size test spares one-byte names
      // and also empty ones, since searching for an empty string always succeeds.
      if (rp::Mask(w.name).find(w.name) != std::string::npos && w.name.size() > 1) std::abort();
    }
  }
  (void)rp::Mask(body);
  return 0;
}
