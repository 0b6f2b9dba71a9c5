#include "ads/main_thread_hop.h"

#include <utility>

#include "engine/task/task.h"
#include "platform/main_thread_dispatcher.h"

namespace ringfall::ads {
namespace {

// A one-step task of our own. Clang 14 fails to emit a coroutine like this
// one (or the dispatcher's inline action wrapper) when fuzzer coverage and
// UBSan instrument it together ("Cannot represent a difference across
// sections"), so UBSan leaves this three-line body alone.
__attribute__((no_sanitize("undefined"))) engine::Task RunAction(std::function<void()> action) {
  action();
  co_return;
}

}  // namespace

void RunOnMainThread(std::function<void()> action) {
  if (!action) return;
  ringfall::platform::MainThreadDispatcher::Enqueue(RunAction(std::move(action)));
}

void EnsureMainThreadDispatcher() {
  ringfall::platform::MainThreadDispatcher::Instance();
  RunOnMainThread([] {});
}

}  // namespace ringfall::ads
