/*
 * Keeps the back and focus handlers in one process-wide state and calls them when the window
 * reports an event. There is no lock, so adding, removing and calling belong on one thread.
 */
#include "app/window/app_events.h"

#include <algorithm>
#include <vector>

namespace ringfall::app {
namespace {

struct Handlers {
  // Both lists share this counter, so a handle names one handler at most and Remove can search
  // both.
  int next = 1;
  std::vector<std::pair<int, AppEvents::BackHandler>> back;
  std::vector<std::pair<int, AppEvents::FocusHandler>> focus;
};

Handlers& State() {
  static Handlers h;
  return h;
}

}  // namespace

int AppEvents::AddBackHandler(BackHandler handler) {
  const int id = State().next++;
  State().back.emplace_back(id, std::move(handler));
  return id;
}

int AppEvents::AddFocusHandler(FocusHandler handler) {
  const int id = State().next++;
  State().focus.emplace_back(id, std::move(handler));
  return id;
}

void AppEvents::Remove(int handle) {
  std::erase_if(State().back, [&](const auto& h) { return h.first == handle; });
  std::erase_if(State().focus, [&](const auto& h) { return h.first == handle; });
}

// Copies, so a handler may add or remove handlers.
void AppEvents::Back() {
  // A handler removed during the round still runs in it; one added waits for the next.
  const auto handlers = State().back;
  for (const auto& [id, h] : handlers) {
    if (h) h();
  }
}

void AppEvents::FocusChanged(bool inForeground) {
  const auto handlers = State().focus;
  for (const auto& [id, h] : handlers) {
    if (h) h(inForeground);
  }
}

void AppEvents::Clear() {
  // The counter keeps running, so an old handle cannot remove a handler added later.
  State().back.clear();
  State().focus.clear();
}

}  // namespace ringfall::app
