#pragma once
// The red-packet client's transport over the game's HTTP message transport:
// requests carry the device headers and the framed body, replies go to the
// transport's reply queue through its main-thread dispatcher, and a request
// that ends without a reply is reported under its own type, so the client
// knows which request failed (the transport's error hook alone cannot say).

#include <deque>
#include <memory>
#include <mutex>

#include "cash_rewards/red_packet_transport.h"

namespace ringfall::cash_rewards {

class NetworkTransport : public RedPacketTransport {
 public:
  NetworkTransport();

  void Init() override;
  void Send(const std::string& url, const std::string& type, const std::string& payload, int timeoutMs,
            const std::string& idempotencyKey) override;
  std::optional<RedPacketReply> TakeReply() override;
  std::optional<RedPacketFailure> TakeFailure() override;
  std::string DeviceId() override;

 private:
  struct Failures {
    std::mutex mutex;
    std::deque<RedPacketFailure> queue;
  };
  // Shared with requests in flight, which may end after the transport.
  std::shared_ptr<Failures> failures_;
};

}  // namespace ringfall::cash_rewards
