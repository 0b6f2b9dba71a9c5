#pragma once
// The main-thread dispatcher: work handed from other threads (HTTP
// completions, ad SDK callbacks) to the main thread. Its queue is static, so
// producers never touch the scene; its component (one, made on demand and
// kept across scene loads) drains the queue once per frame in the frame
// loop's dispatcher stage while it is active. Enqueue may be called from any
// thread; entries queued before the component exists wait for it.

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/frame/frame_loop.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"
#include "engine/task/waits.h"
#include "platform/dispatch_queue.h"
#include "platform/singleton_component.h"

namespace ringfall::platform {

class MainThreadDispatcher : public SingletonComponent<MainThreadDispatcher> {
 public:
  static constexpr const char* TypeName() { return "MainThreadDispatcher"; }

  // Queues a task; the drain starts it on the dispatcher's component, which
  // runs its first step at once.
  static void Enqueue(engine::Task task) {
    if (!task.valid()) return;
    auto shared = std::make_shared<engine::Task>(std::move(task));
    Queue().Push([shared](engine::Component& host) { host.StartCoroutine(std::move(*shared)); });
  }
  // Queues an action: Enqueue(ActionWrapper(action)).
  static void Enqueue(std::function<void()> action) {
    if (!action) {
      engine::Log::Warning("MainThreadDispatcher: ignoring an empty action");
      return;
    }
    Enqueue(ActionWrapper(std::move(action)));
  }
  // A task whose first step runs the action and whose second step ends it.
  static engine::Task ActionWrapper(std::function<void()> action) {
    action();
    co_await engine::NextFrame{};
  }

  // Entries waiting for a drain (tests, diagnostics).
  static size_t PendingCount() { return Queue().Size(); }
  static void ClearQueue() { Queue().Clear(); }

  void OnEnable() override {
    // A Ref: another stage of the same frame may destroy this component.
    stage_ = engine::Engine::AddDispatcherStage([self = engine::Ref<engine::Component>(this)] {
      if (engine::Component* host = self.get()) Queue().Drain(*host);
    });
  }
  void OnDisable() override {
    engine::Engine::RemoveDispatcherStage(stage_);
    stage_ = 0;
  }

 private:
  static DispatchQueue& Queue() {
    // Never destroyed: a late reply on a worker thread may still enqueue
    // while the process runs its exit-time destructors.
    static DispatchQueue* q = new DispatchQueue;
    return *q;
  }
  int stage_ = 0;
};

}  // namespace ringfall::platform
