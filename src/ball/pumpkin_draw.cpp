/*
 * Turns the table's rates into weights, draws a number below their sum and walks the running total
 * to find the row it falls on. RewardForRow then maps that row to a reward, using which skins are
 * owned.
 */
#include "ball/pumpkin_draw.h"

#include <algorithm>
#include <climits>

#include "data/csv.h"
#include "engine/core/random.h"

namespace ball {

std::vector<int> PumpkinWeights(const CSV& table) {
  std::vector<int> weights;
  const int rows = table.getCount();
  // Row 0 is skipped, so weights[i] belongs to table row i + 1; PickPumpkinRow adds the 1 back.
  for (int row = 1; row < rows; ++row) weights.push_back(std::max(0, table.getInt(row, "rate")));
  return weights;
}

int TotalWeight(const std::vector<int>& weights) {
  long long sum = 0;
  for (int w : weights) sum += std::max(0, w);
  return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

int PickPumpkinRow(const std::vector<int>& weights, int r) {
  long long running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += std::max(0, weights[i]);
    // With weights 10, 0, 30, r = 10 gives row 1 and r = 11 gives row 3: a zero weight after the
    // first row never raises the total, so it is never picked.
    if (r <= running) return static_cast<int>(i) + 1;
  }
  return weights.empty() ? 1 : static_cast<int>(weights.size());
}

int DrawPumpkinRow(const std::vector<int>& weights) {
  const int total = TotalWeight(weights);
  if (total <= 0) return 1;
  return PickPumpkinRow(weights, engine::Random::Range(0, total));
}

PumpkinReward RewardForRow(int row, bool skin6Owned, bool skin7Owned) {
  switch (row) {
    case 2:
      return PumpkinReward::Boost;
    case 3:
      return PumpkinReward::Flash;
    case 4:
      return PumpkinReward::Stamina;
    case 6:
      if (!skin6Owned) return PumpkinReward::SkinPiece6;
      return skin7Owned ? PumpkinReward::Fireworks : PumpkinReward::SkinPiece7;
    case 7:
      return skin7Owned ? PumpkinReward::Fireworks : PumpkinReward::SkinPiece7;
    default:
      return PumpkinReward::Fireworks;
  }
}

}  // namespace ball
