// The geometric check of a deep level's tower: 90 layers of two gaps and
// two deadly arcs each, turned from layer to layer, at the game's turn
// limit and at a slow one (where the turns between layers matter).
#include <benchmark/benchmark.h>

#include <vector>

#include "app/balance/level_solvability.h"

namespace {

std::vector<ringfall::app::LayerShape> DeepTower() {
  std::vector<ringfall::app::LayerShape> tower;
  float angle = 0.0f;
  for (int k = 0; k < 90; ++k) {
    ringfall::app::LayerShape layer;
    layer.y = -18.0f * static_cast<float>(k);
    // Plates 0..110 and 180..290 (a 45-degree deadly arc in each), gaps between.
    layer.arcs = {{angle, 60.0f, false},          {angle + 60.0f, 45.0f, true},  {angle + 105.0f, 5.0f, false},
                  {angle + 180.0f, 60.0f, false}, {angle + 240.0f, 45.0f, true}, {angle + 285.0f, 5.0f, false}};
    tower.push_back(layer);
    angle += (k % 2 ? 1.0f : -1.0f) * 97.0f;
  }
  tower.push_back({-18.0f * 90.0f, {{0.0f, 360.0f, false}}});
  return tower;
}

void BM_FindBlockedLayer(benchmark::State& state) {
  const std::vector<ringfall::app::LayerShape> tower = DeepTower();
  ringfall::app::BallMotion motion;
  motion.degreesPerFrame = static_cast<float>(state.range(0)) / 10.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ringfall::app::FindBlockedLayer(tower, motion, 90.0f));
  }
}
BENCHMARK(BM_FindBlockedLayer)->Arg(296)->Arg(20);

}  // namespace
