#pragma once
// An event: a list of handlers raised in the order they were added. Add
// returns an id for Remove. Raising catches what a handler throws and logs it
// as an error, so one bad handler never stops the others or the caller.

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace OrvoGames::Config {

template <class... Args>
class HandlerList {
 public:
  using Handler = std::function<void(Args...)>;

  // An empty handler is not added (returns 0).
  int Add(Handler handler) {
    if (!handler) return 0;
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  bool HasHandlers() const { return !handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }

  // `what` names the event in the error line.
  void Raise(const char* what, Args... args) const {
    // A copy: a handler may add or remove handlers.
    const auto handlers = handlers_;
    for (const auto& entry : handlers) {
      try {
        entry.second(args...);
      } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + " handler failed: " + e.what());
      } catch (...) {
        engine::Log::Error(std::string(what) + " handler failed");
      }
    }
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

}  // namespace OrvoGames::Config
