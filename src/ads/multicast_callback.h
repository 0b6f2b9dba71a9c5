#pragma once
// Multicast callbacks: several handlers chained on one listener slot, run in
// the order added. UnitCallback passes the ad unit id, UnitMessageCallback
// the unit id and a message.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ringfall::ads {

template <class... Args>
class MulticastCallback {
 public:
  using Handler = std::function<void(Args...)>;

  MulticastCallback() = default;
  MulticastCallback(Handler handler) { *this += std::move(handler); }  // NOLINT: implicit, like a delegate

  MulticastCallback& operator+=(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
    return *this;
  }
  // Runs every handler; a handler added meanwhile runs next time.
  void operator()(Args... args) const {
    const std::vector<Handler> handlers = handlers_;
    for (const Handler& h : handlers) h(args...);
  }
  explicit operator bool() const { return !handlers_.empty(); }
  size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<Handler> handlers_;
};

using UnitCallback = MulticastCallback<const std::string&>;
using UnitMessageCallback = MulticastCallback<const std::string&, const std::string&>;

}  // namespace ringfall::ads
