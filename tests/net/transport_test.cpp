/*
 * Follows requests through NetworkTransport and NetworkManager with a fake HTTP stack. The usual
 * steps are that Send queues the work, RunQueued performs it on a worker thread, and a frame hands
 * the outcome to the main thread, where TakeReply, TakeFailure and the error hook show it. Checks
 * placed between these steps pin down which step does what. The tests also cover the log lines and
 * a pool that refuses work.
 */
#include <gtest/gtest.h>

#include <string>

#include "cash_rewards/network_transport.h"
#include "engine/core/log_capture.h"
#include "engine/device/device.h"
#include "net/network_manager.h"
#include "net_fixture.h"

namespace net_test {
namespace {

using engine::LogType;
using ringfall::net::NetworkManager;

class TransportTest : public NetTest {
 protected:
  // The hook is added after the base SetUp, which clears the error handlers.
  void SetUp() override {
    NetTest::SetUp();
    NetworkManager::AddErrorHandler([this] { ++errors; });
  }
  void Send(const std::string& type = "login", const std::string& payload = "{\"id\":1}",
            const std::string& idempotencyKey = "") {
    transport.Send("https://game.test/" + type, type, payload, 5000, idempotencyKey);
  }
  FakeHttp http;
  ringfall::cash_rewards::NetworkTransport transport;
  int errors = 0;
};

TEST_F(TransportTest, RequestIsAFramedPostWithTheDeviceHeaders) {
  Send("cash/v2", "{\"a\":\"bcdef\"}");
  ASSERT_EQ(http.RunQueued(), 1);
  const auto requests = http.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.url, "https://game.test/cash/v2");
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.timeoutMs, 5000);
  // 13 payload bytes plus 4 zeros make 17; the explicit length is needed because a string built
  // from the literal alone would end at the first zero.
  EXPECT_EQ(r.body, std::string("{\"a\":\"bcdef\"}\0\0\0\0", 17));
  using Headers = std::vector<std::pair<std::string, std::string>>;
  const Headers device = {{"gamePackage", engine::Device::packageId()}, {"deviceudid", NetworkManager::DeviceId()}};
  EXPECT_EQ(r.headers, device);

  Send("cash/trigger/v2", "{}", "8c1d");  // an open or a withdrawal names its key
  ASSERT_EQ(http.RunQueued(), 1);
  Headers keyed = device;
  keyed.emplace_back("Idempotency-Key", "8c1d");
  // The fake keeps requests from earlier runs, so the keyed one is at index 1.
  EXPECT_EQ(http.requests().at(1).headers, keyed);
}

TEST_F(TransportTest, ReplyReachesTheQueueOnTheMainThreadInTheNextFrame) {
  http.Answer(Reply(200, "{\"id\":42}"));
  Send("login");
  http.RunQueued();
  EXPECT_FALSE(NetworkManager::HasBufferedMessage());  // still in the dispatcher
  Frames(1);
  const auto reply = transport.TakeReply();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->type, "login");
  EXPECT_EQ(reply->body, "{\"id\":42}");
  // Taking a reply removes it, so the second call finds nothing.
  EXPECT_FALSE(transport.TakeReply());
  EXPECT_FALSE(transport.TakeFailure());
  EXPECT_EQ(errors, 0);
}

TEST_F(TransportTest, RepliesArriveInTheOrderSent) {
  Send("login");
  Send("cash/record/v2");
  http.RunQueued();
  Frames(1);
  std::vector<std::string> taken;
  while (const auto reply = transport.TakeReply()) taken.push_back(reply->type);
  EXPECT_EQ(taken, (std::vector<std::string>{"login", "cash/record/v2"}));
}

// One answer and its expected outcome: a reply, a plain failure, or a network failure. An empty
// 200, a 204 and a 302 give a failure with networkError false and no call of the hook.
struct OutcomeCase {
  const char* name;
  ringfall::net::PlatformResponse response;
  bool reply;
  int errors;  // network errors: the error hook and a failure marked as one
};

class TransportOutcomeTest : public TransportTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(TransportOutcomeTest, ReplyOrErrorHookOnTheMainThread) {
  http.Answer(GetParam().response);
  Send();
  http.RunQueued();
  EXPECT_EQ(errors, 0);  // nothing runs on the worker
  Frames(1);
  const auto failure = transport.TakeFailure();
  EXPECT_EQ(transport.TakeReply().has_value(), GetParam().reply);
  EXPECT_EQ(failure.has_value(), !GetParam().reply);  // every request without a reply is reported
  // When there is a reply, failure is empty and the && yields false, which matches zero errors.
  EXPECT_EQ(failure && failure->networkError, GetParam().errors == 1);
  EXPECT_EQ(errors, GetParam().errors);
  // Two more frames would show a hook that is called twice for one failure.
  Frames(2);
  EXPECT_EQ(errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TransportOutcomeTest,
                         ::testing::Values(OutcomeCase{"ok", Reply(200, "{}"), true, 0},
                                           OutcomeCase{"emptyOk", Reply(200, ""), false, 0},
                                           OutcomeCase{"noContent", Reply(204, ""), false, 0},
                                           OutcomeCase{"redirect", Reply(302, "moved"), false, 0},
                                           OutcomeCase{"serverError", Failure("HTTP status 500", 500), false, 1},
                                           OutcomeCase{"refused", Failure("connection refused"), false, 1},
                                           OutcomeCase{"timeOut", Failure("timed out", 0, true), false, 1},
                                           OutcomeCase{"tls", Failure("certificate rejected"), false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransportTest, TimeOutIsLoggedAsTheRequestTimingOut) {
  engine::LogCapture log;
  http.Answer(Failure("Operation timed out after 5000 milliseconds", 0, true));
  Send();
  http.RunQueued();
  // No frame has run yet, so these lines are written on the worker while the request is handled.
  EXPECT_EQ(log.Count(LogType::Error, "Operation timed out"), 1);
  EXPECT_EQ(log.Count(LogType::Warning, "HttpRequest  Time  Out "), 1);
  EXPECT_EQ(log.Count(LogType::Info, "Handle Http Callback, code:-1 content:Operation timed out"), 1);
}

TEST_F(TransportTest, OnlyATlsFailureIsWarnedAsOne) {
  ringfall::net::PlatformResponse tls = Failure("SSL certificate problem: certificate has expired");
  // Failure() does not set tlsFailed, so this case adds it by hand.
  tls.tlsFailed = true;
  const struct {
    ringfall::net::PlatformResponse answer;
    int warnings;
  } cases[] = {{tls, 1},
               {Failure("connection refused"), 0},
               {Failure("timed out", 0, true), 0},
               {Failure("HTTP status 500", 500), 0}};
  for (const auto& c : cases) {
    // A new capture for each case, so counts do not add up across cases.
    engine::LogCapture log;
    http.Answer(c.answer);
    Send();
    http.RunQueued();
    EXPECT_EQ(log.Count(LogType::Warning, "HttpRequest TLS failure: " + c.answer.errorText), c.warnings)
        << c.answer.errorText;
    // The shorter text also catches a TLS warning worded differently for the other failures.
    EXPECT_EQ(log.Count(LogType::Warning, "TLS failure"), c.warnings) << c.answer.errorText;
  }
}

// No worker and no frame are involved: the refusal is recorded during Send, so TakeFailure finds
// it straight away.
TEST_F(TransportTest, RequestThePoolRefusesIsANetworkFailureAtOnce) {
  http.refuseWork(true);
  Send("login");
  const auto failure = transport.TakeFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->type, "login");
  EXPECT_TRUE(failure->networkError);
  Frames(1);
  EXPECT_EQ(errors, 0);  // the hook is for requests that went out
  EXPECT_TRUE(http.requests().empty());
}

TEST_F(TransportTest, LogNeverShowsTheBodyOrTheDeviceId) {
  engine::LogCapture log;
  http.Answer(Failure("HTTP status 500", 500));
  // The URL's query, the payload and the device id header each carry a text that must not turn up
  // in the log; the failing answer makes the error lines get written too.
  transport.Send("https://game.test/login?token=secret", "login", "{\"realName\":\"Zhang\"}", 5000, "");
  http.RunQueued();
  Frames(1);
  const std::string udid = NetworkManager::DeviceId();
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.message.find("Zhang"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(udid), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("token=secret"), std::string::npos) << line.message;
  }
}

TEST_F(TransportTest, ErrorHandlersCanBeRemoved) {
  int other = 0;
  const int handle = NetworkManager::AddErrorHandler([&other] { ++other; });
  NetworkManager::RemoveErrorHandler(handle);
  http.Answer(Failure("down"));
  Send();
  http.RunQueued();
  Frames(1);
  // The fixture's own handler still fires, which shows that only the handle given was removed.
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace net_test
