#pragma once
// The transport tests: a clean engine, an in-memory preferences store, and a
// stand-in HTTP stack whose answers the test sets. Requests queued on the
// "pool" run when the test says, each on a thread of its own.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/clock.h"
#include "net/http_platform.h"

namespace net_test {

class FakeHttp {
 public:
  FakeHttp();
  ~FakeHttp();

  // The answer every request gets (default: 200 with body "{}").
  void Answer(ringfall::net::PlatformResponse response);
  // Runs every queued request on its own thread and waits for them, in order.
  int RunQueued();
  std::vector<ringfall::net::PlatformRequest> requests() const;
  void refuseWork(bool refuse) { refuse_ = refuse; }

 private:
  mutable std::mutex mutex_;
  ringfall::net::PlatformResponse answer_;
  std::vector<std::function<void()>> queued_;
  std::vector<ringfall::net::PlatformRequest> requests_;
  bool refuse_ = false;
};

ringfall::net::PlatformResponse Reply(int status, const std::string& body);
ringfall::net::PlatformResponse Failure(const std::string& why, int status = 0, bool timedOut = false);

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void Frames(int n);

  engine::ManualClock clock;
};

}  // namespace net_test
