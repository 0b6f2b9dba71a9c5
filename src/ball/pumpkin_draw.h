#pragma once
// The pumpkin draw: a weighted pick of a row of the pumpkin table ("rate"
// column), and the reward each row gives.

#include <vector>

class CSV;

namespace ball {

enum class PumpkinReward { Fireworks, Boost, Flash, Stamina, SkinPiece6, SkinPiece7 };

// Weights of data rows 1..N; a negative or missing weight counts as 0.
std::vector<int> PumpkinWeights(const CSV& table);
int TotalWeight(const std::vector<int>& weights);

// The 1-based row for a draw r in [0, total): the first row whose running
// total reaches r (r = 0 takes row 1 even when its weight is 0). Row 1 when
// there are no rows.
int PickPumpkinRow(const std::vector<int>& weights, int r);

// Draws with engine::Random. Weights summing to 0 or less give row 1
// (fireworks) without a draw.
int DrawPumpkinRow(const std::vector<int>& weights);

// What a row gives: 2 Boost, 3 Flash, 4 stamina, 6 a piece of skin 6 (else
// of skin 7, else fireworks), 7 a piece of skin 7 (else fireworks), any
// other row fireworks.
PumpkinReward RewardForRow(int row, bool skin6Owned, bool skin7Owned);

}  // namespace ball
