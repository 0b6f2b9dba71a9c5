#include "analytics/http_report.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "analytics/report_frame.h"
#include "engine/core/log.h"
#include "engine/crypto/secure_random.h"

namespace OrvoGames::Net {

// sender_ can be built from name_ because name_ is declared first.
HttpReport::HttpReport(std::string name, size_t queueCapacity)
    : name_(std::move(name)), sender_(name_, queueCapacity) {}

void HttpReport::HttpPost(const std::string& url, std::string_view payload, int timeOutMs) {
  if (url.empty()) {
    if (!warnedNoUrl_.exchange(true)) {
      engine::Log::Warning("[Report] no " + name_ + " endpoint set, reports are dropped");
    }
    return;
  }
  if (payload.size() > std::numeric_limits<uint32_t>::max() - 8) {
    engine::Log::Warning("[Report] " + name_ + " report too long to frame, dropped");
    return;
  }
  ReportPost post;
  post.url = url;
  post.timeoutMs = timeOutMs;
  FrameReportBodyInto(post.body, payload);
  post.reportId = engine::NewGuid();
  sender_.Enqueue(std::move(post));
}

std::string HttpReport::severUrl() const {
  std::lock_guard<std::mutex> lock(urlMutex_);
  return severUrl_;
}

void HttpReport::setSeverUrl(const std::string& url) {
  std::lock_guard<std::mutex> lock(urlMutex_);
  severUrl_ = url;
}

}  // namespace OrvoGames::Net
