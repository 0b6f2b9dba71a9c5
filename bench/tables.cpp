// Parsing every packaged table, as the game does once at start.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "data/csv.h"
#include "data/game_config.h"
#include "engine/core/resources.h"

namespace {

const char* const kTables[] = {"GradeSet", "GradeSetHell", "skin", "variable", "pumpin", "GiftShop", "Activity7day"};

std::vector<std::string> TableBytes() {
  std::vector<std::string> bytes;
  for (const char* name : kTables) bytes.push_back(engine::Resources::Load(name).value_or(""));
  return bytes;
}

// Parse only: the bytes are already in memory.
void BM_ParseAllTables(benchmark::State& state) {
  const std::vector<std::string> bytes = TableBytes();
  size_t total = 0;
  for (const std::string& b : bytes) total += b.size();
  for (auto _ : state) {
    for (const std::string& b : bytes) {
      CSV table;
      table.loadDataPublic(b);
      benchmark::DoNotOptimize(table.m_ArrayData.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_ParseAllTables)->Unit(benchmark::kMicrosecond);

// What start-up costs: read from disk and parse the five GameConfig tables
// and the two component tables, then one lookup in each.
void BM_StartupLoad(benchmark::State& state) {
  for (auto _ : state) {
    GameConfig::ResetForTests();
    benchmark::DoNotOptimize(GameConfig::Var(GameConfig::SpiritMax));
    benchmark::DoNotOptimize(GameConfig::basedata().getInt(300, "degree1"));
    benchmark::DoNotOptimize(GameConfig::helldata().getString(1, "name"));
    benchmark::DoNotOptimize(GameConfig::skindata().getInt(20, "skinid"));
    benchmark::DoNotOptimize(GameConfig::pumpindata().getInt(7, "rate"));
    for (const char* name : {"GiftShop", "Activity7day"}) {
      CSV table;
      table.loadFileFromResources(std::string(name) + ".csv");
      benchmark::DoNotOptimize(table.getInt(1, "spirit"));
    }
  }
  GameConfig::ResetForTests();
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMicrosecond);

// A lookup by column name scans the header, as callers do each time.
void BM_LookupByName(benchmark::State& state) {
  const CSV& levels = GameConfig::basedata();
  int row = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(levels.getInt(row, "degree10"));
    row = row % 300 + 1;
  }
}
BENCHMARK(BM_LookupByName);

}  // namespace
