/*
 * Keeps a list of handlers in subscription order and passes each emitted line to them. Subscribe
 * returns a handle that Unsubscribe needs to find the entry again; an unknown handle changes
 * nothing.
 */
#include "ball/round_events.h"

#include <utility>
#include <vector>

namespace {

struct Entry {
  int handle;
  RoundEvents::Handler handler;
};

std::vector<Entry>& Handlers() {
  static std::vector<Entry> handlers;
  return handlers;
}

int nextHandle = 1;

}  // namespace

int RoundEvents::Subscribe(Handler handler) {
  Handlers().push_back({nextHandle, std::move(handler)});
  return nextHandle++;
}

void RoundEvents::Unsubscribe(int handle) {
  auto& list = Handlers();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->handle == handle) {
      list.erase(it);
      return;
    }
  }
}

bool RoundEvents::listening() { return !Handlers().empty(); }

void RoundEvents::Emit(std::string_view line) {
  // A copy, so a handler may unsubscribe itself.
  const std::vector<Entry> handlers = Handlers();
  // Handlers added during this loop first hear the next line, and one removed during it still gets
  // this line.
  for (const Entry& e : handlers) e.handler(line);
}
