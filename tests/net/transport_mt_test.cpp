// The transport on the real thread pool: requests performed on workers,
// replies and network errors handed to the main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "cash_rewards/network_transport.h"
#include "net/http_platform.h"
#include "net/network_manager.h"
#include "net_fixture.h"

namespace net_test {
namespace {

using ringfall::net::NetworkManager;

class TransportThreadsTest : public NetTest {
 protected:
  // The perform hook captures the test body's locals by reference, and those are gone by now, so
  // it is cleared before the shared teardown.
  void TearDown() override {
    ringfall::net::HttpPlatform::SetPerform({});
    NetTest::TearDown();
  }
};

TEST_F(TransportThreadsTest, RepliesAndErrorsOfManyRequestsAllReachTheMainThread) {
  std::atomic<int> performed{0};
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> performedOnMain{false};
  ringfall::net::HttpPlatform::SetPerform([&](const ringfall::net::PlatformRequest& request) {
    if (std::this_thread::get_id() == mainThread) performedOnMain = true;
    // The atomic count gives each call its own number from 1 to 100, so exactly 20 calls fail
    // whichever worker takes them.
    const int n = ++performed;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    ringfall::net::PlatformResponse response;
    if (n % 5 == 0) {
      response.failed = true;
      response.errorText = "connection reset";
    } else {
      response.status = 200;
      // The last path segment, such as r37, becomes the body, so replies are distinct and the size
      // of the set counts them.
      response.body = request.url.substr(request.url.rfind('/') + 1);
    }
    return response;
  });
  int errors = 0;
  NetworkManager::AddErrorHandler([&errors] { ++errors; });
  ringfall::cash_rewards::NetworkTransport transport;
  constexpr int kRequests = 100;
  for (int i = 0; i < kRequests; ++i) {
    transport.Send("https://game.test/r" + std::to_string(i), "look/ad/v2", "{}", 5000, "");
  }
  std::set<std::string> replies;
  int failures = 0;
  // The deadline turns a lost reply into failed counts instead of an endless loop.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (replies.size() + failures < kRequests && std::chrono::steady_clock::now() < until) {
    Frames(1);
    while (const auto reply = transport.TakeReply()) replies.insert(reply->body);
    while (transport.TakeFailure()) ++failures;
  }
  EXPECT_FALSE(performedOnMain.load());
  // Of 100 requests, 20 fail and 80 reply; each failure shows up both in the transport's queue and
  // as one call of the error hook.
  EXPECT_EQ(failures, kRequests / 5);
  EXPECT_EQ(errors, kRequests / 5);
  EXPECT_EQ(replies.size(), static_cast<size_t>(kRequests - kRequests / 5));
}

}  // namespace
}  // namespace net_test
