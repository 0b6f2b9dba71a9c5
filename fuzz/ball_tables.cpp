// The ball's rules read from tables and the stored profile, on arbitrary
// bytes: the pumpkin draw over any "rate" column, and the skin unlock and
// hint over any skin table, ownership string and piece counts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ball/pumpkin_draw.h"
#include "ball/skin_unlock.h"
#include "data/csv.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  if (size < 4) return 0;
  // The first bytes pick the profile; the rest is the table.
  const int level = static_cast<int8_t>(data[0]) * 7;
  const int depth = static_cast<int8_t>(data[1]) * 13;
  const size_t ownedLength = data[2] % 24;
  std::string owned(ownedLength, '0');
  for (size_t i = 0; i < ownedLength; ++i) owned[i] = (data[3] >> (i % 8)) & 1 ? '1' : '0';
  profile_codec::NumberList pieces{};
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i] = static_cast<int>(i * data[3]) - 100;

  CSV table;
  if (!table.loadDataPublic(std::string(reinterpret_cast<const char*>(data + 4), size - 4))) return 0;

  const auto weights = ball::PumpkinWeights(table);
  for (int w : weights) {
    if (w < 0) __builtin_trap();
  }
  engine::Random::Seed(size);
  const int row = ball::DrawPumpkinRow(weights);
  if (row < 1 || (!weights.empty() && row > static_cast<int>(weights.size()))) __builtin_trap();
  ball::RewardForRow(row, owned.size() > 6 && owned[6] == '1', owned.size() > 7 && owned[7] == '1');

  const ball::SkinProgress progress{owned, pieces, level, depth};
  const int skin = ball::FindUnlockableSkin(table, progress);
  if (skin != -1 &&
      (skin < 0 || static_cast<size_t>(skin) >= owned.size() || owned[static_cast<size_t>(skin)] == '1')) {
    __builtin_trap();
  }
  if (const auto hint = ball::FindSkinHint(table, progress)) {
    if (hint->skinid < 0 || static_cast<size_t>(hint->skinid) >= owned.size()) __builtin_trap();
  }
  return 0;
}
