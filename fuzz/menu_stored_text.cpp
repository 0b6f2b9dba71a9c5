// Arbitrary bytes as the meta-game's stored texts and tables: a stored
// date-time, the gift table and the seven-day table. Reading never crashes,
// a parsed date-time writes back to the same text, and every listed bundle
// and day cell stays inside the profile's 20 records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/base_profile.h"
#include "data/csv.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "ui/daily_login.h"
#include "ui/date_time_text.h"
#include "ui/gift_shop_rules.h"
#include "ui/revive_offer_rules.h"
#include "ui/stamina_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Log::SetEchoEnabled(false);
    engine::PlayerPrefs::Open("");
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::LocalDateTime now{2026, 3, 14, 10, 20, 30};

  if (const auto t = ui::ParseDateTime(text)) {
    const std::string back = ui::FormatDateTime(*t);
    if (text.size() == 21 && back != text) __builtin_trap();
    const ui::StaminaStep step = ui::ComputeStaminaStep(0, 30, 300, ui::SecondsBetween(*t, now));
    if (step.grant < 0 || step.grant > 30) __builtin_trap();
  }
  (void)ui::HourPassedSince(text, now);

  CSV table;
  table.loadDataPublic(text);
  for (const auto& gift : ui::ParseGiftTable(table)) {
    if (ui::GiftListed(gift, -1) && gift.limit > 0 && (gift.nID < 0 || gift.nID >= 20)) __builtin_trap();
  }
  const auto days = ui::ParseSevenDayTable(table);
  for (int d = 0; d <= 8; ++d) {
    const ui::DayCell cell = ui::ComputeDayCell(d, static_cast<int>(size % 12), days, text, now);
    if (cell.drawn != (d >= 1 && d <= 7)) __builtin_trap();
  }
  return 0;
}
