#pragma once
// Task: a C++20 coroutine that the frame loop resumes, the engine's form of a
// resumable sequence. A task body co_awaits waits (engine/task/waits.h) or
// another Task; it is started by Component::StartCoroutine, which runs its
// first step at once. A Task object owns its coroutine frame until it is
// handed to the scheduler.
//
//   engine::Task Blink(GameObject* go) {
//     go->SetActive(false);
//     co_await engine::WaitForSeconds{0.5f};
//     go->SetActive(true);
//   }
//
// An exception escaping a task body ends that task (and the tasks awaiting it,
// unless they catch it) and is logged with Log::Exception.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct TaskRun;
}

// What a suspended task waits for; set by the wait awaitables.
struct TaskWait {
  enum class Kind { NextFrame, ScaledUntil, UnscaledUntil, Until, While };
  Kind kind = Kind::NextFrame;
  int frameSet = 0;    // never resumed in the frame the wait began
  double until = 0.0;  // seconds on the scaled or unscaled clock
  std::function<bool()> predicate;
};

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::TaskRun* run = nullptr;  // the scheduler entry of the whole chain
    std::coroutine_handle<> parent;  // the task awaiting this one, if any
    std::exception_ptr error;

    Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  // Awaiting a nested task runs it at once and resumes the awaiting task when
  // it ends; its exception is rethrown in the awaiting task.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const;
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return handle_ && handle_.done(); }
  Handle handle() const { return handle_; }
  // Destroys the coroutine frame (and the frames of tasks it awaits).
  void Reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  NestedAwaiter operator co_await() const& noexcept { return {handle_}; }
  NestedAwaiter operator co_await() const&& noexcept { return {handle_}; }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
// Records what the chain of `promise` waits for (used by the awaitables).
void SetWait(Task::promise_type& promise, TaskWait wait);
}  // namespace detail

}  // namespace engine
