#pragma once
// The last withdrawal as the record panel shows it, made from a record reply.

#include <optional>
#include <string>
#include <string_view>

#include "cash_rewards/reply_records.h"

namespace ringfall::cash_rewards {

struct CashRecord {
  std::string cashID;
  std::string cashDate;
  int cashNum = 0;
};

// The order number shown to the player: the first 8 characters of the
// server's order id (all of it when shorter) followed by the player id.
std::string OrderNumberText(std::string_view uuid, int playerId);

// "yyyy-MM-dd HH:mm:ss" of 1970-01-01 08:00:00 plus `createTime`
// milliseconds, so dates read in China Standard Time. Nothing when the text
// is not a decimal number or the date falls outside years 1..9999.
std::optional<std::string> RecordDateText(std::string_view createTime);

// Updates `record` from a record reply. A date that cannot be read is shown
// as empty, with a warning; the other fields still apply.
void ApplyCashRecord(const GCCashRecord& reply, int playerId, CashRecord& record);

}  // namespace ringfall::cash_rewards
