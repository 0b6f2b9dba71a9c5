// Cost of deciding the default rating condition, as the prompts do it.
#include <benchmark/benchmark.h>

#include "config/eval_utils.h"
#include "engine/core/log.h"

namespace {

// Both benchmarks decide the same expression on the same values, so their difference is that
// between EvalExpression and TryEvalExpression.
void BM_RateShowCondition(benchmark::State& state) {
  engine::Log::SetEchoEnabled(false);
  const NewLogic::eval::EvalValues values = {{"totalGames", 7}, {"rateShowed", false}};
  for (auto _ : state) {
    // 7 >= 6 holds, so the result depends on !rateShowed as well; with totalGames at 5 the left
    // side alone would settle it.
    benchmark::DoNotOptimize(NewLogic::eval::EvalUtils::EvalExpression("totalGames >= 6 && !rateShowed", values));
  }
}
BENCHMARK(BM_RateShowCondition);

void BM_RateShowConditionNoThrowForm(benchmark::State& state) {
  engine::Log::SetEchoEnabled(false);
  const NewLogic::eval::EvalValues values = {{"totalGames", 7}, {"rateShowed", false}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        NewLogic::eval::EvalUtils::TryEvalExpression("totalGames >= 6 && !rateShowed", values).value);
  }
}
BENCHMARK(BM_RateShowConditionNoThrowForm);

}  // namespace
