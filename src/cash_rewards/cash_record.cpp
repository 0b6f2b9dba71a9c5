/*
 * Turns a server's record reply into the texts and amount the panel shows. ApplyCashRecord drives
 * it: the reply's time text is parsed, range-checked and formatted at UTC+8, and the order number
 * is cut from the order id. A failed parse returns nothing, which leaves the fallback to the
 * caller.
 */
#include "cash_rewards/cash_record.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace ringfall::cash_rewards {

std::string OrderNumberText(std::string_view uuid, int playerId) {
  // Count characters, not bytes, so a multi-byte character is never cut.
  size_t end = 0;
  for (int chars = 0; end < uuid.size() && chars < 8; ++chars) {
    ++end;
    while (end < uuid.size() && (static_cast<unsigned char>(uuid[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(uuid.substr(0, end)) + std::to_string(playerId);
}

std::optional<std::string> RecordDateText(std::string_view createTime) {
  if (createTime.empty()) return std::nullopt;
  int64_t ms = 0;
  const char* first = createTime.data();
  const char* last = first + createTime.size();
  const auto [end, ec] = std::from_chars(first, last, ms);
  // Refuses a partly read text: "12a" parses as 12 but leaves end before last. A number too large
  // for int64_t sets ec.
  if (ec != std::errc() || end != last) return std::nullopt;
  // Years 1 to 9999 of the shown date; outside that the text form breaks.
  constexpr int64_t kMinSeconds = -62135596800LL - 8 * 3600;
  constexpr int64_t kMaxSeconds = 253402300799LL - 8 * 3600;
  // Rounds down, so times before 1970 fall in the right second: -1 ms gives -1 and -1001 ms gives
  // -2, where plain division gives 0 and -1. Adding 1 before negating keeps the lowest int64_t
  // from overflowing.
  const int64_t seconds = ms >= 0 ? ms / 1000 : -((-(ms + 1)) / 1000) - 1;
  if (seconds < kMinSeconds || seconds > kMaxSeconds) return std::nullopt;
  const engine::LocalDateTime t = engine::CivilFromUnixUtc(seconds + 8 * 3600);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return std::string(text);
}

void ApplyCashRecord(const GCCashRecord& reply, int playerId, CashRecord& record) {
  if (auto date = RecordDateText(reply.createTime)) {
    record.cashDate = std::move(*date);
  } else {
    engine::Log::Warning("red packet record: createTime is not a date in milliseconds; showing no date");
    record.cashDate.clear();
  }
  record.cashNum = reply.cashNum;
  record.cashID = OrderNumberText(reply.uuid, playerId);
}

}  // namespace ringfall::cash_rewards
