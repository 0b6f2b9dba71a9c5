#pragma once
// How the red-packet client reaches its server. The client posts a payload
// under a reply type and, on the main thread, takes replies one at a time
// and learns which requests ended without one. Replies and failures wait
// in queues owned by the transport, so a client that is gone never receives
// anything and the next live one does.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ringfall::cash_rewards {

struct RedPacketReply {
  std::string type;  // the request path
  std::string body;
};

struct RedPacketFailure {
  std::string type;
  // A connection, time-limit or TLS failure, or an error status: the player
  // is told the network failed. False for other replies without a body.
  bool networkError = false;
  // What happened, for the log ("HTTP 503", the TLS or connection error).
  std::string reason;
};

class RedPacketTransport {
 public:
  virtual ~RedPacketTransport() = default;
  // Readies the queues; main thread, once per client start.
  virtual void Init() = 0;
  // Posts `payload` to `url`; its outcome comes back under `type`. A
  // non-empty `idempotencyKey` goes out as the "Idempotency-Key" header: the
  // server answers a request repeating a key with the first answer.
  virtual void Send(const std::string& url, const std::string& type, const std::string& payload, int timeoutMs,
                    const std::string& idempotencyKey) = 0;
  virtual std::optional<RedPacketReply> TakeReply() = 0;
  virtual std::optional<RedPacketFailure> TakeFailure() = 0;
  // The persistent device id sent with every request.
  virtual std::string DeviceId() = 0;
};

// The transport the client uses: the one installed, else one made on first
// use by the factory (by default the game's HTTP message transport). When
// there is none, the client cannot start (an error line says so).
std::shared_ptr<RedPacketTransport> CurrentRedPacketTransport();
void SetRedPacketTransport(std::shared_ptr<RedPacketTransport> transport);
// An empty factory restores the default.
void SetRedPacketTransportFactory(std::function<std::shared_ptr<RedPacketTransport>()> factory);

}  // namespace ringfall::cash_rewards
