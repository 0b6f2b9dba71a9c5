#pragma once
// A red-packet client in a clean engine, talking to a transport the test
// answers by hand, with its panels kept in memory.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cash_rewards/memory_red_packet_view.h"
#include "cash_rewards/red_packet_listener.h"
#include "cash_rewards/red_packet_manager.h"
#include "cash_rewards/red_packet_transport.h"
#include "engine/core/clock.h"

namespace rptest {

struct SentRequest {
  std::string url;
  std::string type;
  std::string payload;
  int timeoutMs = 0;
  std::string idempotencyKey;
};

class ScriptedTransport : public ringfall::cash_rewards::RedPacketTransport {
 public:
  void Init() override { ++inits; }
  void Send(const std::string& url, const std::string& type, const std::string& payload, int timeoutMs,
            const std::string& idempotencyKey) override {
    sent.push_back({url, type, payload, timeoutMs, idempotencyKey});
  }
  std::optional<ringfall::cash_rewards::RedPacketReply> TakeReply() override;
  std::optional<ringfall::cash_rewards::RedPacketFailure> TakeFailure() override;
  std::string DeviceId() override { return "udid-test-1"; }

  // Types of the requests sent so far, in order.
  std::vector<std::string> Types() const;
  int Count(const std::string& type) const;

  std::vector<SentRequest> sent;
  std::deque<ringfall::cash_rewards::RedPacketReply> replies;
  std::deque<ringfall::cash_rewards::RedPacketFailure> failures;
  int inits = 0;
};

class CountingListener : public ringfall::cash_rewards::RedPacketListener {
 public:
  void onOpen() override { ++opens; }
  void onInitSuccess() override { ++initSuccesses; }
  int opens = 0;
  int initSuccesses = 0;
};

class RedPacketTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A scene object holding the client under a "RedEnvelope" root.
  ringfall::cash_rewards::RedPacketManager* MakeManager();
  // Init on one address and a login reply for player 42 with `sumCash`.
  void StartAndLogin(float sumCash = 0.0f, bool hasRedPacket = false);
  void Reply(const std::string& type, const std::string& body);
  void Frames(int n);
  // The panels built from the engine's widgets on a 1080x1920 screen, with
  // the pointer routed at the input stage and the fixed-advance measurer.
  void UseWidgetPanels();

  engine::ManualClock clock;
  std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
  CountingListener listener;
  ringfall::cash_rewards::RedPacketManager* manager = nullptr;
  ringfall::cash_rewards::MemoryRedPacketView* view = nullptr;
};

}  // namespace rptest
