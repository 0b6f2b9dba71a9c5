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

#include "engine/core/log.h"
#include "redpacket/cash_record.h"
#include "redpacket/reply_records.h"
#include "../server/routes/redpacket_rules.h"

// Runs one input through the readers in turn, each parsing the same bytes from the start. Refusing
// them is fine; an accepted result that breaks a check aborts, which libFuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static initialiser runs on the first input only, so the log echo is switched off once per
  // process.
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view body(reinterpret_cast<const char*>(data), size);

  if (const auto login = orvo::ParseGCLogin(body)) {
    if (login->sumCash && !std::isfinite(*login->sumCash)) std::abort();
  }
  (void)orvo::ParseGCLookAd(body);
  if (const auto cash = orvo::ParseGCCash(body)) {
    if (!std::isfinite(cash->redMoney) || (cash->sumCash && !std::isfinite(*cash->sumCash))) std::abort();
  }
  if (const auto trigger = orvo::ParseGCCashTrigger(body)) {
    if (trigger->surplusCash && !std::isfinite(*trigger->surplusCash)) std::abort();
    (void)orvo::OrderNumberText(trigger->uuid, 1);
  }
  if (const auto record = orvo::ParseGCCashRecord(body)) {
    orvo::CashRecord shown;
    orvo::ApplyCashRecord(*record, 12345, shown);
    if (shown.cashID.size() > record->uuid.size() + 5) std::abort();
    if (!shown.cashDate.empty() && shown.cashDate.size() != 19) std::abort();
  }
  if (const auto config = orvo::ParseRemoteConfig(body)) {
    // Writing the accepted document out and reading it again must keep both the address and the
    // cash limit.
    const auto again = orvo::ParseRemoteConfig(orvo::RemoteConfigToJson(*config));
    if (!again || again->remoteUrl != config->remoteUrl || again->getCashLimit != config->getCashLimit) std::abort();
  }
  (void)orvo::RecordDateText(body);

  namespace rp = devserver::redpacket;
  rp::Rules rules;
  std::string error;
  if (rp::ParseRules(body, rules, error)) {
    if (rules.packetMinCents > rules.packetMaxCents || rules.packetMinCents < 1) std::abort();
    rp::Rules again;
    // Accepted rules must also be accepted after being written out; the values themselves are not
    // compared.
    if (!rp::ParseRules(rp::RulesToJson(rules).dump(), again, error)) std::abort();
  }
  if (const auto request = rp::ParseRequestBody(body)) {
    rp::Withdrawal w;
    const int64_t balance = 3000;
    // A result that tests false means the withdrawal was accepted, so w is checked only then: with
    // a balance of 3000, an amount of 3000 passes, while 3001 or 0 aborts.
    if (!rp::CheckWithdrawal(*request, balance, w)) {
      if (w.amountCents <= 0 || w.amountCents > balance || !rp::IsMobileNumber(w.phone)) std::abort();
      // The length test exempts empty and one-byte names; an empty string would be found in any
      // text.
      if (rp::Mask(w.name).find(w.name) != std::string::npos && w.name.size() > 1) std::abort();
    }
  }
  (void)rp::Mask(body);
  return 0;
}
