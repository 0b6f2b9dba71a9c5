/*
 * Follows a request from SendMessage to a queued reply or an error hook, with the fake HTTP stack
 * in place of the pool. Tests send, call RunQueued to perform the work on another thread, then run
 * a frame so that the dispatcher hands the outcome to the main thread. Checks made between those
 * last two steps show what the worker may do by itself: it logs, but delivers nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log_capture.h"
#include "engine/device/device.h"
#include "net/network_manager.h"
#include "net_fixture.h"

namespace net_test {
namespace {

using engine::LogType;
using orvo::NetworkManager;

class TransportTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Added after the base SetUp, which clears the handlers. The base TearDown clears them again
    // while this object still exists.
    NetworkManager::AddErrorHandler([this] { ++errors; });
  }
  void Send(const std::string& type = "login", const std::string& payload = "{\"id\":1}") {
    NetworkManager::SendMessage("https://game.test/" + type, type, payload, 5000);
  }
  // As a member, the fake installs its hooks before SetUp and removes them after TearDown.
  FakeHttp http;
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
  // The payload is 13 bytes and four zeros follow, so the length 17 is given; without it the
  // string would stop at the first zero.
  EXPECT_EQ(r.body, std::string("{\"a\":\"bcdef\"}\0\0\0\0", 17));
  ASSERT_EQ(r.headers.size(), 2u);
  EXPECT_EQ(r.headers[0], (std::pair<std::string, std::string>{"gamePackage", engine::Device::packageId()}));
  EXPECT_EQ(r.headers[1], (std::pair<std::string, std::string>{"deviceudid", NetworkManager::GetUDID()}));
}

TEST_F(TransportTest, ReplyReachesTheQueueOnTheMainThreadInTheNextFrame) {
  http.Answer(Reply(200, "{\"id\":42}"));
  Send("login");
  http.RunQueued();
  EXPECT_FALSE(NetworkManager::HasBufferedMessage());  // still in the dispatcher
  Frames(1);
  ASSERT_TRUE(NetworkManager::HasBufferedMessage());
  const auto message = NetworkManager::GetBufferedMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->mType, "login");
  EXPECT_EQ(message->PayloadText(), "{\"id\":42}");
  // Taking a message removes it, and a second take on the empty queue gives a null result.
  EXPECT_FALSE(NetworkManager::GetBufferedMessage());
  EXPECT_EQ(errors, 0);
}

TEST_F(TransportTest, RepliesArriveInOrderOneTakenPerFrame) {
  Send("login");
  Send("cash/record/v2");
  http.RunQueued();
  Frames(1);
  std::vector<std::string> taken;
  // Two replies need two passes; the third shows that nothing is left over or delivered twice.
  for (int frame = 0; frame < 3; ++frame) {
    if (NetworkManager::HasBufferedMessage()) taken.push_back(NetworkManager::GetBufferedMessage()->mType);
    Frames(1);
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"login", "cash/record/v2"}));
}

// Pairs an HTTP answer with what the main thread should see: whether a message is queued and how
// often the error hook runs. Both can be absent, as for an empty 200.
struct OutcomeCase {
  const char* name;
  orvo::PlatformResponse response;
  bool message;
  int errors;
};

class TransportOutcomeTest : public TransportTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(TransportOutcomeTest, ReplyOrErrorHookOnTheMainThread) {
  http.Answer(GetParam().response);
  Send();
  http.RunQueued();
  EXPECT_EQ(errors, 0);  // nothing runs on the worker
  Frames(1);
  EXPECT_EQ(NetworkManager::HasBufferedMessage(), GetParam().message);
  EXPECT_EQ(errors, GetParam().errors);
  // Two further frames show that a failure raises the hook once and is not repeated.
  Frames(2);
  EXPECT_EQ(errors, GetParam().errors);
}

// A message needs more than a body: the 302 carries "moved" and is still dropped without an error.
// Failures raise one error whether they have a status, as with 500, or none.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TransportOutcomeTest,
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
  // No frame has run yet, so these lines must come from the request's own thread. The callback
  // reports code -1 for a time-out.
  EXPECT_EQ(log.Count(LogType::Error, "Operation timed out"), 1);
  EXPECT_EQ(log.Count(LogType::Warning, "HttpRequest  Time  Out "), 1);
  EXPECT_EQ(log.Count(LogType::Info, "Handle Http Callback, code:-1 content:Operation timed out"), 1);
}

TEST_F(TransportTest, OnlyATlsFailureIsWarnedAsOne) {
  orvo::PlatformResponse tls = Failure("SSL certificate problem: certificate has expired");
  // Failure does not set this flag, so the TLS case sets it by hand; the other three answers keep
  // the default.
  tls.tlsFailed = true;
  const struct {
    orvo::PlatformResponse answer;
    int warnings;
  } cases[] = {{tls, 1}, {Failure("connection refused"), 0}, {Failure("timed out", 0, true), 0},
               {Failure("HTTP status 500", 500), 0}};
  for (const auto& c : cases) {
    // A new capture for each case keeps earlier warnings out of its counts.
    engine::LogCapture log;
    http.Answer(c.answer);
    Send();
    http.RunQueued();
    EXPECT_EQ(log.Count(LogType::Warning, "HttpRequest TLS failure: " + c.answer.errorText), c.warnings)
        << c.answer.errorText;
    // The shorter text also catches a TLS warning worded differently from the full line above.
    EXPECT_EQ(log.Count(LogType::Warning, "TLS failure"), c.warnings) << c.answer.errorText;
  }
}

TEST_F(TransportTest, RequestThePoolRefusesRaisesTheErrorHook) {
  // The fake turns the work away without queuing it, so there is nothing for RunQueued to do and
  // the error has to come from the refusal itself.
  http.refuseWork(true);
  Send();
  Frames(1);
  EXPECT_EQ(errors, 1);
}

TEST_F(TransportTest, LogNeverShowsTheBodyOrTheDeviceId) {
  engine::LogCapture log;
  http.Answer(Failure("HTTP status 500", 500));
  // The query string, the body and the device header each carry a value to look for. The 500
  // answer sends the request down the failure path, and the frame afterwards includes main-thread
  // logging in the capture.
  NetworkManager::SendMessage("https://game.test/login?token=secret", "login", "{\"realName\":\"Zhang\"}", 5000);
  http.RunQueued();
  Frames(1);
  const std::string udid = NetworkManager::GetUDID();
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
  // Removing one handle leaves the fixture's own handler registered, so the same failure still
  // counts once there.
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace net_test
