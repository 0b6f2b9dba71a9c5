/*
 * Replaces the HTTP platform's two hooks with in-memory ones and puts the engine into a known
 * state around each test. Submitted work waits in a queue until RunQueued runs it; the work's
 * requests are then recorded and given the current answer. One mutex guards queue, answer and
 * records, since requests are performed off the test's thread.
 */
#include "net_fixture.h"

#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/frame/frame_loop.h"
#include "engine/storage/player_prefs.h"
#include "net/network_manager.h"
#include "platform/main_thread_dispatcher.h"

namespace net_test {

FakeHttp::FakeHttp() {
  answer_ = Reply(200, "{}");
  // Both hooks capture this, so the destructor has to clear them before the object goes.
  ringfall::net::HttpPlatform::SetPerform([this](const ringfall::net::PlatformRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    return answer_;
  });
  ringfall::net::HttpPlatform::SetSubmit([this](std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returning false refuses the work, which is dropped and never run.
    if (refuse_) return false;
    queued_.push_back(std::move(work));
    return true;
  });
}

FakeHttp::~FakeHttp() {
  ringfall::net::HttpPlatform::SetPerform({});
  ringfall::net::HttpPlatform::SetSubmit({});
}

void FakeHttp::Answer(ringfall::net::PlatformResponse response) {
  std::lock_guard<std::mutex> lock(mutex_);
  answer_ = std::move(response);
}

int FakeHttp::RunQueued() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken out under the lock and run without it: the work ends up in the perform hook, which
    // locks the same mutex, and the join would then never return.
    batch.swap(queued_);
  }
  // Joining inside the loop keeps the order of submission.
  for (auto& work : batch) std::thread(std::move(work)).join();
  return static_cast<int>(batch.size());
}

std::vector<ringfall::net::PlatformRequest> FakeHttp::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

ringfall::net::PlatformResponse Reply(int status, const std::string& body) {
  ringfall::net::PlatformResponse r;
  r.status = status;
  r.body = body;
  return r;
}

ringfall::net::PlatformResponse Failure(const std::string& why, int status, bool timedOut) {
  ringfall::net::PlatformResponse r;
  r.status = status;
  r.failed = true;
  r.timedOut = timedOut;
  r.errorText = why;
  return r;
}

void NetTest::SetUp() {
  engine::Engine::Reset();
  engine::Time::SetClock(&clock);
  engine::Log::SetEchoEnabled(false);
  engine::PlayerPrefs::Open("");
  ringfall::platform::MainThreadDispatcher::ClearQueue();
  ringfall::net::NetworkManager::Replies().Clear();
  ringfall::net::NetworkManager::ClearErrorHandlers();
  ringfall::net::NetworkManager::Init();
}

void NetTest::TearDown() {
  ringfall::net::NetworkManager::ClearErrorHandlers();
  ringfall::net::NetworkManager::Replies().Clear();
  engine::Engine::Reset();
  engine::PlayerPrefs::Close();
  engine::Time::SetClock(nullptr);
  engine::Log::SetEchoEnabled(true);
}

void NetTest::Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Engine::Tick(1.0f / 60.0f);
}

}  // namespace net_test
