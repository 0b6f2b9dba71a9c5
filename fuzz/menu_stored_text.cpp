// Arbitrary bytes as the meta-game's stored texts and tables: a stored
// date-time, the gift table and the seven-day table. Reading never crashes,
// a parsed date-time writes back to the same text, and every listed bundle
// and day cell stays inside the profile's 20 records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/csv.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "menus/daily_login.h"
#include "menus/date_time_text.h"
#include "menus/gift_shop_rules.h"
#include "menus/revive_offer_rules.h"
#include "menus/stamina_clock.h"
#include "profile/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Log::SetEchoEnabled(false);
    engine::PlayerPrefs::Open("");
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::LocalDateTime now{2026, 3, 14, 10, 20, 30};

  if (const auto t = ringfall::menus::ParseDateTime(text)) {
    const std::string back = ringfall::menus::FormatDateTime(*t);
    if (text.size() == 21 && back != text) __builtin_trap();
    const ringfall::menus::StaminaStep step = ringfall::menus::ComputeStaminaStep(
        0, 30, 300, ringfall::menus::SecondsBetween(*t, now));
    if (step.grant < 0 || step.grant > 30) __builtin_trap();
  }
  (void)ringfall::menus::HourPassedSince(text, now);

  CSV table;
  table.loadDataPublic(text);
  for (const auto& gift : ringfall::menus::ParseGiftTable(table)) {
    if (ringfall::menus::GiftListed(gift, -1) && gift.limit > 0 && (gift.nID < 0 || gift.nID >= 20)) __builtin_trap();
  }
  const auto days = ringfall::menus::ParseSevenDayTable(table);
  for (int d = 0; d <= 8; ++d) {
    const ringfall::menus::DayCell cell = ringfall::menus::ComputeDayCell(d, static_cast<int>(size % 12), days, text,
                                                                          now);
    if (cell.drawn != (d >= 1 && d <= 7)) __builtin_trap();
  }
  return 0;
}
