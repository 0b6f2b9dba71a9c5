// Reading the nine-language table and looking texts up.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "i18n/language_localization_manager.h"
#include "i18n/localization_line.h"
#include "i18n/localization_table.h"

namespace {

// The benchmark argument is passed on as the parser's second parameter. The runs use 0 and 8, the
// two ends of a zero-based range of nine.
void BM_ParseShippedTable(benchmark::State& state) {
  const std::string table = engine::Resources::Load("Localization").value_or("");
  for (auto _ : state) {
    auto map = ringfall::i18n::ParseLocalizationTable(table, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(map);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_ParseShippedTable)->Arg(0)->Arg(8);

void BM_SplitMegabyteLine(benchmark::State& state) {
  // One short key, one quoted field and one bare field, each of the long ones 1048576 characters.
  // With the key, commas and quotes the line is 2097157 bytes, so the cost per character swamps
  // any fixed cost.
  const std::string line = "K,\"" + std::string(1 << 20, 'x') + "\"," + std::string(1 << 20, 'y');
  for (auto _ : state) benchmark::DoNotOptimize(ringfall::i18n::SplitLocalizationLine(line));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_SplitMegabyteLine);

void BM_GetStringWithPlaceholder(benchmark::State& state) {
  engine::Log::SetEchoEnabled(false);
  ringfall::i18n::LanguageLocalizationManager& manager = *ringfall::i18n::LanguageLocalizationManager::GetInstance();
  // Without this call the first timed lookup would also pay for the load.
  manager.GetString("X_DAY");  // loads the table
  for (auto _ : state) benchmark::DoNotOptimize(manager.GetString("GETBYLEVEL", "120"));
}
BENCHMARK(BM_GetStringWithPlaceholder);

}  // namespace
