// Reading the shipped configuration document (the local copy) into the
// game's records, and choosing a configuration by label.
#include <benchmark/benchmark.h>

#include <string>

#include "config/app_config.h"
#include "config/game_config_group.h"
#include "config/orvo_game_config.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {

using Group = OrvoGames::Config::GameConfigGroup<Config::OrVoGameConfig>;

void BM_ParseDefaultConfigDocument(benchmark::State& state) {
  engine::Log::SetEchoEnabled(false);
  // Loading stays outside the loop, so only parsing is timed. A missing document and an empty one
  // both become an empty text, which the next check turns into a skipped benchmark.
  const std::string text = engine::Resources::Load("Configs/GameConfig/GameConfig").value_or("");
  if (text.empty()) {
    state.SkipWithError("the local configuration copy is missing");
    return;
  }
  for (auto _ : state) {
    // The group lives for one iteration, so destroying the parsed records is timed along with
    // building them.
    auto group = Group::Parse(text);
    benchmark::DoNotOptimize(group);
  }
  // Throughput is iterations times document size: 10 passes over 2000 bytes count as 20000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseDefaultConfigDocument)->Unit(benchmark::kMicrosecond);

void BM_ChooseByStoredLabel(benchmark::State& state) {
  const std::string text = engine::Resources::Load("Configs/GameConfig/GameConfig").value_or("");
  const auto parsed = Group::Parse(text);
  if (!parsed) {
    state.SkipWithError("the local configuration copy is unusable");
    return;
  }
  // This is a reference into parsed, which must stay alive for the whole loop. It is taken only
  // after the check above, since an empty result must not be dereferenced.
  const Group& group = *parsed;
  // Built once, so that making the string is not counted in the lookup.
  const std::optional<std::string> label("UserA");
  for (auto _ : state) benchmark::DoNotOptimize(group.GetConfigByLabel(label));
}
BENCHMARK(BM_ChooseByStoredLabel);

void BM_ParseAppSettings(benchmark::State& state) {
  engine::Log::SetEchoEnabled(false);
  const std::string text = engine::Resources::Load("Configs/AppConfig").value_or("");
  for (auto _ : state) benchmark::DoNotOptimize(OrvoGames::BuildTools::Config::AppConfig::Parse(text));
}
BENCHMARK(BM_ParseAppSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
