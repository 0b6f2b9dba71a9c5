// The client's transport over the game's HTTP message transport: headers
// and framed bodies, replies into the reply queue on the main thread, and
// every request that ends without a reply reported under its own type.
// The platform's HTTP exchange is scripted and run on this thread.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "cash_rewards/network_transport.h"
#include "engine/device/device.h"
#include "net/http_platform.h"
#include "net/network_manager.h"
#include "platform/main_thread_dispatcher.h"
#include "red_packet_fixture.h"

namespace rptest {
namespace {

// Replaces the platform's exchange with a recorder that hands out `answers` in order. Because
// submitted work runs inside Send, the one asynchronous step left is the dispatcher's drain, which
// a test triggers with Frames.
class NetworkTransportTest : public RedPacketTest {
 protected:
  void SetUp() override {
    RedPacketTest::SetUp();
    // The reply queue is static and shared between tests, so it is emptied here and again in
    // TearDown; a leftover reply would otherwise be taken by the next test.
    ringfall::net::NetworkManager::Replies().Clear();
    ringfall::net::HttpPlatform::SetPerform([this](const ringfall::net::PlatformRequest& request) {
      requests.push_back(request);
      // A request nobody scripted gets a default response, because front() on an empty deque is
      // undefined behaviour.
      ringfall::net::PlatformResponse response = answers.empty() ? ringfall::net::PlatformResponse{} : answers.front();
      if (!answers.empty()) answers.pop_front();
      return response;
    });
    ringfall::net::HttpPlatform::SetSubmit([this](std::function<void()> work) {
      // Returns without running the work, so no exchange takes place and nothing is added to
      // `requests`.
      if (refuse) return false;
      work();  // on this thread: the outcome reaches the dispatcher's queue at once
      return true;
    });
    // Not yet the client's transport: a test that needs a client passes `net` to
    // SetRedPacketTransport before MakeManager, replacing the scripted one from the base SetUp.
    net = std::make_shared<ringfall::cash_rewards::NetworkTransport>();
    net->Init();
  }
  void TearDown() override {
    // Both lambdas capture `this`, so they must be removed before the fixture is destroyed.
    ringfall::net::HttpPlatform::SetPerform({});
    ringfall::net::HttpPlatform::SetSubmit({});
    ringfall::net::NetworkManager::Replies().Clear();
    RedPacketTest::TearDown();
  }
  // `failed` marks the exchange itself as failed and is independent of the status: Status(500, "",
  // true) is a failed exchange, while Status(500) is an answer that merely carries an error status
  // and no body.
  static ringfall::net::PlatformResponse Status(int status, std::string body = "", bool failed = false) {
    ringfall::net::PlatformResponse r;
    r.status = status;
    r.body = std::move(body);
    r.failed = failed;
    if (failed) r.errorText = "refused";
    return r;
  }

  std::vector<ringfall::net::PlatformRequest> requests;
  std::deque<ringfall::net::PlatformResponse> answers;
  bool refuse = false;
  std::shared_ptr<ringfall::cash_rewards::NetworkTransport> net;
};

TEST_F(NetworkTransportTest, PostsTheFramedBodyWithTheDeviceHeaders) {
  answers.push_back(Status(200, R"({"id":7})"));
  net->Send("https://rp/redpacket/cash/v2", "cash/v2", "{}", 5000, "");
  ASSERT_EQ(requests.size(), 1u);
  const ringfall::net::PlatformRequest& r = requests[0];
  EXPECT_EQ(r.url, "https://rp/redpacket/cash/v2");
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.timeoutMs, 5000);
  // The length is given because the text contains zero bytes; built from a plain literal, the
  // string would stop after "{}". Two characters and four zero bytes make the six.
  EXPECT_EQ(r.body, std::string("{}\0\0\0\0", 6));
  std::string package, udid;
  for (const auto& [name, value] : r.headers) {
    if (name == "gamePackage") package = value;
    if (name == "deviceudid") udid = value;
  }
  EXPECT_EQ(package, engine::Device::packageId());
  EXPECT_EQ(udid, net->DeviceId());
  EXPECT_FALSE(udid.empty());

  EXPECT_FALSE(net->TakeReply());  // the reply reaches the queue in the dispatcher's drain
  Frames(1);
  const auto reply = net->TakeReply();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->type, "cash/v2");
  EXPECT_EQ(reply->body, R"({"id":7})");
  EXPECT_FALSE(net->TakeFailure());
}

// `networkError` separates an exchange that failed from one that was answered with nothing to
// read. In both cases the caller gets one failure under the request's own type and no reply.
TEST_F(NetworkTransportTest, EveryRequestWithoutAReplyIsReportedUnderItsType) {
  const struct {
    ringfall::net::PlatformResponse answer;
    bool networkError;
  } cases[] = {
      {Status(500, "", true), true},  // an error status
      {Status(0, "", true), true},    // no connection, time limit, TLS
      {Status(204), false},           // an answer without a body
      {Status(200, ""), false},       // an empty body
      {Status(302), false},           // a redirect, not followed
  };
  for (const auto& c : cases) {
    answers.push_back(c.answer);
    net->Send("https://rp/redpacket/cash/trigger/v2", "cash/trigger/v2", "{}", 5000, "");
    Frames(1);
    const auto failure = net->TakeFailure();
    ASSERT_TRUE(failure) << c.answer.status;
    EXPECT_EQ(failure->type, "cash/trigger/v2");
    EXPECT_EQ(failure->networkError, c.networkError) << c.answer.status;
    EXPECT_FALSE(net->TakeReply());
  }
  refuse = true;  // the pool is full
  net->Send("https://rp/redpacket/login", "login", "{}", 5000, "");
  // No Frames call is needed here: a refused submission never reaches the dispatcher, so the
  // failure is ready as soon as Send returns.
  const auto failure = net->TakeFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->type, "login");
  EXPECT_TRUE(failure->networkError);
}

// `isHaveSub` is set while a submission is under way. If a request that ends without a reply did
// not clear it, the form would stay blocked, so a bare 302 is used to check that the failure
// travels from the transport to the client.
TEST_F(NetworkTransportTest, AClientOnTheRealTransportFreesTheFormOnItsOwnFailure) {
  ringfall::cash_rewards::SetRedPacketTransport(net);
  MakeManager();
  // Answers are consumed in the order of the requests: the login takes the first, and the record
  // request that follows it takes the second.
  answers.push_back(Status(200, R"({"id":42,"sumCash":40})"));
  answers.push_back(Status(200, "{}"));  // the record
  manager->Init({"https://rp/redpacket"}, &listener, 50.0f, 5.0f);
  // Several frames are needed because the record request goes out only after the login reply has
  // been drained and handled.
  Frames(3);
  ASSERT_EQ(manager->playerId, 42);
  view->SetInput(ringfall::cash_rewards::RpInput::nameInput, "张三");
  view->SetInput(ringfall::cash_rewards::RpInput::acountInput, "a@b.cn");
  view->SetInput(ringfall::cash_rewards::RpInput::phoneInput, "13800000000");
  answers.push_back(Status(302));
  manager->OnSubInfoHandle();
  EXPECT_TRUE(manager->isHaveSub);
  Frames(2);
  EXPECT_FALSE(manager->isHaveSub);
}

// Each open and each withdrawal sends one "Idempotency-Key", the same on
// every retry until a readable answer ends it; the next operation, or a
// withdrawal whose form changed, has a new one; other requests have none.
TEST_F(NetworkTransportTest, OpensAndWithdrawalsKeepOneKeyAcrossTheirRetries) {
  ringfall::cash_rewards::SetRedPacketTransport(net);
  MakeManager();
  answers.push_back(Status(200, R"({"id":42,"sumCash":40})"));
  answers.push_back(Status(200, "{}"));  // the record
  manager->Init({"https://rp/redpacket"}, &listener, 50.0f, 5.0f);
  Frames(3);
  ASSERT_EQ(manager->playerId, 42);
  // A missing header and an empty one both give "", which is what the check on the login and
  // record requests relies on.
  const auto keyOf = [](const ringfall::net::PlatformRequest& r) {
    std::string key;
    for (const auto& [name, value] : r.headers) {
      if (name == "Idempotency-Key") key = value;
    }
    return key;
  };
  const auto lastKey = [&] {
    EXPECT_FALSE(requests.empty());
    return requests.empty() ? std::string() : keyOf(requests.back());
  };
  for (const auto& r : requests) EXPECT_EQ(keyOf(r), "") << r.url;

  // Three outcomes that leave the client unsure whether the server acted: no connection, an error
  // status without a body, and a 200 whose body cannot be parsed. None of them may end the
  // operation or change its key.
  const std::vector<ringfall::net::PlatformResponse> lost = {Status(0, "", true), Status(500), Status(200, "not json")};
  const ringfall::net::PlatformResponse opened = Status(200, R"({"redMoney":1.5,"sumCash":41.5,"hasRedPacket":false})");
  std::vector<std::string> openKeys;
  // Each open is tried four times, three lost and one answered, so two opens give eight keys:
  // indices 0 to 3 belong to the first and 4 to 7 to the second.
  for (int open = 0; open < 2; ++open) {
    for (const auto& answer : lost) {
      answers.push_back(answer);
      manager->OpenRedPacket();
      Frames(2);
      openKeys.push_back(lastKey());
    }
    answers.push_back(opened);
    manager->OpenRedPacket();
    Frames(2);
    openKeys.push_back(lastKey());
  }
  ASSERT_EQ(openKeys.size(), 8u);
  EXPECT_EQ(openKeys[0].size(), 36u) << openKeys[0];
  for (int i = 1; i < 4; ++i) EXPECT_EQ(openKeys[i], openKeys[0]) << i;
  for (int i = 5; i < 8; ++i) EXPECT_EQ(openKeys[i], openKeys[4]) << i;
  // The readable answer at index 3 ended the first open, so index 4 starts with a different key.
  EXPECT_NE(openKeys[4], openKeys[0]);
  EXPECT_EQ(openKeys[4].size(), 36u);

  view->SetInput(ringfall::cash_rewards::RpInput::nameInput, "张三");
  view->SetInput(ringfall::cash_rewards::RpInput::acountInput, "a@b.cn");
  view->SetInput(ringfall::cash_rewards::RpInput::phoneInput, "13800000000");
  const auto submit = [&](const ringfall::net::PlatformResponse& answer) {
    answers.push_back(answer);
    // An answered withdrawal makes the client ask for the record at once. Without this second
    // answer that request would get the default response and be reported as a failure.
    if (answer.status == 200) answers.push_back(Status(200, "{}"));  // the record asked after an answer
    manager->OnSubInfoHandle();
    Frames(2);
    EXPECT_FALSE(manager->isHaveSub);
    // Searches from the newest request backwards, because after an answered withdrawal the last
    // one sent is the record request, not the withdrawal.
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
      if (it->url.find("cash/trigger") != std::string::npos) return keyOf(*it);
    }
    return std::string();
  };
  const std::string first = submit(Status(0, "", true));
  EXPECT_EQ(first.size(), 36u);
  EXPECT_NE(first, openKeys[4]);
  // The 502 retry carries the same form, so it repeats the first key.
  EXPECT_EQ(submit(Status(502)), first);
  view->SetInput(ringfall::cash_rewards::RpInput::phoneInput, "13800000001");  // another withdrawal
  // The earlier withdrawal was never answered, yet the new phone number makes this a different
  // operation, and reusing its key could let the server treat the two as one.
  const std::string changed = submit(Status(0, "", true));
  EXPECT_NE(changed, first);
  // The attempt that finally gets its answer is still a retry, so it goes out with the unchanged
  // key; the key is retired after the reply is read.
  EXPECT_EQ(submit(Status(200, R"({"isCash":true,"surplusCash":10.5,"uuid":"w-1"})")), changed);
  // The form is the same as before, but the previous withdrawal was answered, so this one counts
  // as new.
  const std::string next = submit(Status(0, "", true));
  EXPECT_NE(next, changed);
  EXPECT_NE(next, first);
}

}  // namespace
}  // namespace rptest
