/*
 * Sends each HTTP exchange and each piece of pool work to an installed function, or to the
 * engine's client and pool when none is set. Both overrides live in one state behind a mutex.
 * Callers copy the function under the lock and run it after release, so a replacement does not
 * affect a call that already has its copy.
 */
#include "net/http_platform.h"

#include <chrono>
#include <mutex>

#include "engine/core/thread_pool.h"
#include "engine/net/http_client.h"

namespace ringfall::net {
namespace {

struct Installed {
  std::mutex mutex;
  HttpPlatform::Perform perform;
  HttpPlatform::Submit submit;
};

Installed& State() {
  // Never freed, so threads still running at exit do not meet a destroyed mutex.
  static Installed* state = new Installed();
  return *state;
}

}  // namespace

PlatformResponse HttpPlatform::DefaultPerform(const PlatformRequest& request) {
  engine::HttpRequest http;
  http.url = request.url;
  http.method = request.method;
  http.headers = request.headers;
  http.body = request.body;
  // A limit of zero or less becomes 1 ms. Connecting has no extra time of its own, as it shares
  // the total limit.
  const auto limit = std::chrono::milliseconds(request.timeoutMs > 0 ? request.timeoutMs : 1);
  http.connectTimeout = limit;
  http.totalTimeout = limit;
  const engine::HttpResponse reply = engine::HttpClient::Perform(http);
  PlatformResponse response;
  response.status = reply.status;
  response.failed = !reply.ok();
  response.timedOut = reply.error == engine::HttpError::TimedOut;
  response.tlsFailed = reply.error == engine::HttpError::Tls;
  response.errorText = reply.errorText;
  response.body = reply.body;
  return response;
}

namespace {

bool DefaultSubmit(std::function<void()> work) { return engine::ThreadPool::Shared().Submit(std::move(work)); }

}  // namespace

PlatformResponse HttpPlatform::PerformRequest(const PlatformRequest& request) {
  Perform perform;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    // Copied because the exchange blocks: holding the lock through it would stall other threads,
    // and deadlock an override that calls SetPerform.
    perform = State().perform;
  }
  return perform ? perform(request) : DefaultPerform(request);
}

bool HttpPlatform::SubmitWork(std::function<void()> work) {
  Submit submit;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    // An installed submit may run the work at once on this thread, so the lock must be free by
    // then.
    submit = State().submit;
  }
  return submit ? submit(std::move(work)) : DefaultSubmit(std::move(work));
}

void HttpPlatform::SetPerform(Perform perform) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().perform = std::move(perform);
}

void HttpPlatform::SetSubmit(Submit submit) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().submit = std::move(submit);
}

}  // namespace ringfall::net
