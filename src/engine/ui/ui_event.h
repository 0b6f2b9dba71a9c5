#pragma once
// A list of listeners a widget calls (a button's onClick, a toggle's
// onValueChanged). Listeners added or removed while the event runs take
// effect from the next Invoke; one that throws is logged and the rest still
// run. A copied widget keeps its listeners.

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a handle for RemoveListener.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({next_, std::move(listener)});
    return next_++;
  }
  void RemoveListener(int handle) {
    std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
      try {
        e.listener(args...);
      } catch (const std::exception& ex) {
        Log::Exception(ex.what(), "in an interface event listener");
      } catch (...) {
        Log::Exception("unknown exception", "in an interface event listener");
      }
    }
  }

 private:
  struct Entry {
    int handle;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int next_ = 1;
};

}  // namespace engine
