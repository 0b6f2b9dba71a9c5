#include "net/http_platform.h"

#include <mutex>

namespace orvo {
namespace {

struct Installed {
  std::mutex mutex;
  HttpPlatform::Perform perform;
  HttpPlatform::Submit submit;
};

Installed& State() {
  static Installed* state = new Installed();
  return *state;
}

// PLACEHOLDER until the engine HTTP client lands.
PlatformResponse DefaultPerform(const PlatformRequest&) {
  PlatformResponse r;
  r.failed = true;
  r.errorText = "no HTTP client";
  return r;
}
bool DefaultSubmit(std::function<void()>) { return false; }

}  // namespace

PlatformResponse HttpPlatform::PerformRequest(const PlatformRequest& request) {
  Perform perform;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    perform = State().perform;
  }
  return perform ? perform(request) : DefaultPerform(request);
}

bool HttpPlatform::SubmitWork(std::function<void()> work) {
  Submit submit;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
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

std::string UrlForLog(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace orvo
