// Every reply the red-packet server can send, and the server list document:
// whatever the body, reading never crashes, and what is accepted is sound
// (finite amounts, a readable record date or none).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "redpacket/cash_record.h"
#include "redpacket/reply_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view body(reinterpret_cast<const char*>(data), size);

  if (const auto login = orvo::ParseGCLogin(body)) {
    if (!std::isfinite(login->sumCash)) std::abort();
  }
  (void)orvo::ParseGCLookAd(body);
  if (const auto cash = orvo::ParseGCCash(body)) {
    if (!std::isfinite(cash->redMoney) || !std::isfinite(cash->sumCash)) std::abort();
  }
  if (const auto trigger = orvo::ParseGCCashTrigger(body)) {
    if (!std::isfinite(trigger->surplusCash)) std::abort();
    (void)orvo::OrderNumberText(trigger->uuid, 1);
  }
  if (const auto record = orvo::ParseGCCashRecord(body)) {
    orvo::CashRecord shown;
    orvo::ApplyCashRecord(*record, 12345, shown);
    if (shown.cashID.size() > record->uuid.size() + 5) std::abort();
    if (!shown.cashDate.empty() && shown.cashDate.size() != 19) std::abort();
  }
  if (const auto config = orvo::ParseRemoteConfig(body)) {
    const auto again = orvo::ParseRemoteConfig(orvo::RemoteConfigToJson(*config));
    if (!again || again->remoteUrl != config->remoteUrl || again->getCashLimit != config->getCashLimit) std::abort();
  }
  (void)orvo::RecordDateText(body);
  return 0;
}
