#pragma once
// The state a run ends in (level, score, layer, profile) and the engine's
// frame time a record that starts mid-session restores; and how two end
// states or two round-event lists differ, in words.

#include <string>
#include <vector>

#include "replay/replay_file.h"

namespace replay {

RunState CaptureRunState(int64_t frame);
EngineTime CaptureEngineTime();
void RestoreEngineTime(const EngineTime& time);

// Empty when equal; else what differs first, e.g. "score 120 (recorded 140)".
std::string DescribeDifference(const RunState& recorded, const RunState& played);
std::string DescribeRoundDifference(const std::vector<RoundLine>& recorded, const std::vector<RoundLine>& played);

// Every stored key with its typed value; and the store made to hold exactly
// `profile` (every other key deleted).
Profile SnapshotProfile();
bool RestoreProfile(const Profile& profile);

}  // namespace replay
