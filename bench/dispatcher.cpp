// Enqueue and drain of 1000 actions through the general main-thread dispatcher.

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/frame/frame_loop.h"
#include "platform/main_thread_dispatcher.h"

namespace {

void BM_EnqueueAndDrain1000(benchmark::State& state) {
  engine::Log::SetEchoEnabled(false);
  engine::Engine::Reset();
  ringfall::platform::MainThreadDispatcher::Instance();
  int sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) ringfall::platform::MainThreadDispatcher::Enqueue([&sum, i] { sum += i; });
    engine::Engine::Tick(1.0f / 60.0f);  // drains; the previous batch's tasks end here too
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 1000);
  engine::Engine::Reset();
}
BENCHMARK(BM_EnqueueAndDrain1000);

// The bare queue, without the task each action is wrapped in.
void BM_QueuePushAndDrain1000(benchmark::State& state) {
  engine::Engine::Reset();
  engine::Component* host = ringfall::platform::MainThreadDispatcher::Instance();
  ringfall::platform::DispatchQueue queue;
  int sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) queue.Push([&sum, i](engine::Component&) { sum += i; });
    queue.Drain(*host);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 1000);
  engine::Engine::Reset();
}
BENCHMARK(BM_QueuePushAndDrain1000);

}  // namespace
