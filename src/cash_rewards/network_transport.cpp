/*
 * Sends requests through the HTTP worker pool and hands their outcomes back for polling. A
 * non-empty 200 reply goes through the main-thread dispatcher into the network manager's reply
 * queue, which TakeReply reads; other outcomes go into this object's own failure queue, which
 * TakeFailure reads. Both takes return one entry at a time, or nothing when there is none.
 */
#include "cash_rewards/network_transport.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "net/http_platform.h"
#include "net/network_manager.h"
#include "net/transport_request.h"
#include "platform/main_thread_dispatcher.h"

namespace ringfall::cash_rewards {
namespace {

namespace net = ringfall::net;

}  // namespace

NetworkTransport::NetworkTransport() : failures_(std::make_shared<Failures>()) {}

void NetworkTransport::Init() {
  net::NetworkManager::Init();
  if (ringfall::platform::MainThreadDispatcher* dispatcher = ringfall::platform::MainThreadDispatcher::Instance();
      dispatcher && dispatcher->gameObject()) {
    engine::Log::Info("RedPacketManager: replies come through " + dispatcher->gameObject()->name());
  }
}

void NetworkTransport::Send(const std::string& url, const std::string& type, const std::string& payload, int timeoutMs,
                            const std::string& idempotencyKey) {
  // Weak, so a request in flight doesn't keep the queue alive: once the transport is destroyed,
  // lock() gives null and a late failure is dropped.
  std::weak_ptr<Failures> failures = failures_;
  auto fail = [failures, type](bool networkError, std::string reason) {
    if (auto f = failures.lock()) {
      std::lock_guard<std::mutex> lock(f->mutex);
      f->queue.push_back({type, networkError, std::move(reason)});
    }
  };
  // Worker thread: the outcome goes to the main thread, as a reply or as a failure.
  auto outcome = [type, fail](const net::TransportResponse& response) {
    // All three conditions are needed for a reply: a 200 without bytes is reported below as an
    // empty reply, not as a network error.
    if (response.statusCode == 200 && response.responseBytes && !response.responseBytes->empty()) {
      net::Message message{type, *response.responseBytes};
      ringfall::platform::MainThreadDispatcher::Enqueue(
          [message = std::move(message)]() mutable { net::NetworkManager::Replies().Enqueue(std::move(message)); });
      return;
    }
    // Only kFailedStatus counts as a network error here; a 404, say, is reported as "HTTP 404"
    // with the flag false.
    const bool networkError = response.statusCode == net::TransportRequest::kFailedStatus;
    std::string reason;
    if (networkError) {
      reason = response.error.value_or("no connection");
    } else if (response.statusCode != 200) {
      reason = "HTTP " + std::to_string(response.statusCode);
    } else {
      reason = "an empty reply";
    }
    ringfall::platform::MainThreadDispatcher::Enqueue([fail, networkError, reason] { fail(networkError, reason); });
  };
  auto request = std::make_shared<net::TransportRequest>(url, "POST", timeoutMs, std::move(outcome));
  request->AddHeader("gamePackage", engine::Device::packageId());
  request->AddHeader("deviceudid", net::NetworkManager::DeviceId());
  if (!idempotencyKey.empty()) request->AddHeader("Idempotency-Key", idempotencyKey);
  request->postBytes = net::NetworkManager::FrameBody(payload);
  request->onNetworkError = [] {
    ringfall::platform::MainThreadDispatcher::Enqueue([] { net::NetworkManager::RaiseNetworkError(); });
  };
  // The captured shared_ptr keeps the request alive until the pool runs it.
  if (!net::HttpPlatform::SubmitWork([request] { request->Start(); })) {
    engine::Log::Warning("[RedPacket] request " + type + " not started: the pool is full");
    // No worker will report this request, so its failure is queued here, on the calling thread,
    // for a later TakeFailure.
    fail(true, "not started: the pool is full");
  }
}

std::optional<RedPacketReply> NetworkTransport::TakeReply() {
  auto message = net::NetworkManager::GetBufferedMessage();
  if (!message) return std::nullopt;
  return RedPacketReply{message->type, message->PayloadText()};
}

std::optional<RedPacketFailure> NetworkTransport::TakeFailure() {
  std::lock_guard<std::mutex> lock(failures_->mutex);
  if (failures_->queue.empty()) return std::nullopt;
  // Moved out before pop_front destroys the element.
  RedPacketFailure f = std::move(failures_->queue.front());
  failures_->queue.pop_front();
  return f;
}

std::string NetworkTransport::DeviceId() { return net::NetworkManager::DeviceId(); }

}  // namespace ringfall::cash_rewards
