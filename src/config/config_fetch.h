#pragma once
// Fetching the configuration document: a GET that completes on another
// thread, observed by the loading task on the main thread through
// PendingConfigReply. The loader takes the fetch as a function, so tests can
// answer without a network.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <tl/expected.hpp>

namespace OrvoGames::Config {

struct ConfigReply {
  // The document a 200 reply carried (possibly empty), or why none came.
  tl::expected<std::string, std::string> body = tl::make_unexpected(std::string());
  // Not fetched on purpose (offline, a recorded run): logged as info, not as
  // a failure.
  bool onPurpose = false;
};

class PendingConfigReply {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Valid once done() is true.
  const ConfigReply& reply() const { return reply_; }
  // Called once, from any thread.
  void Complete(ConfigReply reply) {
    reply_ = std::move(reply);
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  ConfigReply reply_;
};

using ConfigFetch = std::function<std::shared_ptr<PendingConfigReply>(const std::string& address)>;

// A GET over the engine's HTTP client with ConfigEndpoint's limits and CA.
ConfigFetch HttpConfigFetch();

}  // namespace OrvoGames::Config
