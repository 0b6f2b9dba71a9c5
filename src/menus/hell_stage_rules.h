#pragma once
// Hell-mode stage numbers: the stages are rows 1..N of the hell table, with
// N capped at 19 because the progress records have 20 entries and entry 0 is
// never a stage.

#include <string>

class CSV;

namespace ringfall::menus {

inline constexpr int kMaxHellStages = 19;

// min(data rows, 19); 0 for an empty table.
int HellStageCount(const CSV& hell);
// A requested stage within 1..count (count when above it); 0 when there is
// no stage to play or the request is not a stage (0 or less).
int ClampHellStage(int requested, int count);
// The record text of stage s: "40%".
std::string HellRateText(int stage);
// The stage's name and description in the player's language: the language
// table's entry keyed by the hell table's English text, else that text.
std::string HellStageName(int stage);
std::string HellStageDescription(int stage);

}  // namespace ringfall::menus
