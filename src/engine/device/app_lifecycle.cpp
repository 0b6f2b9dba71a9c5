/*
 * Keeps the current focus state and passes each report on to the registered listeners. State and
 * list share one mutex; the app counts as focused until told otherwise. Repeated reports of the
 * same value are delivered too.
 */
#include "engine/device/app_lifecycle.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  bool focused = true;
  std::vector<std::pair<int, std::function<void(bool)>>> listeners;
  int next = 1;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void AppLifecycle::OnFocusChanged(bool hasFocus) {
  std::vector<std::pair<int, std::function<void(bool)>>> listeners;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().focused = hasFocus;
    // Calling from a copy, after the lock is released, lets a listener query the focus or add and
    // remove listeners without deadlocking.
    listeners = state().listeners;
  }
  for (const auto& [handle, listener] : listeners) listener(hasFocus);
}

bool AppLifecycle::hasFocus() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().focused;
}

int AppLifecycle::AddFocusListener(std::function<void(bool)> listener) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().listeners.emplace_back(state().next, std::move(listener));
  return state().next++;
}

void AppLifecycle::RemoveFocusListener(int handle) {
  std::lock_guard<std::mutex> lock(state().mutex);
  std::erase_if(state().listeners, [handle](const auto& l) { return l.first == handle; });
}

}  // namespace engine
