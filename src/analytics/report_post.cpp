#include <memory>
#include <utility>

#include "analytics/report_guard.h"
#include "analytics/report_sender.h"
#include "net/http_platform.h"
#include "net/http_request.h"

namespace OrvoGames::Net {

bool PostReportOnPool(const ReportPost& post, std::function<void(PostOutcome)> done) {
  auto request = std::make_shared<orvo::HTTPRequest>(
      post.url, "POST", post.timeoutMs, [done = std::move(done)](const orvo::HTTPResponse& response) {
        const int status = response.httpStatus;
        if (status == 0 || status >= 500 || status == 429) {
          done(PostOutcome::Failed);
        } else if (status >= 400) {
          done(PostOutcome::Refused);
        } else {
          done(PostOutcome::Delivered);
        }
      });
  request->postBytes = post.body;
  if (!post.reportId.empty()) request->AddHeader("Report-Id", post.reportId);
  return orvo::HttpPlatform::SubmitWork([request] {
    ReportGuard guard;
    request->Start();
  });
}

}  // namespace OrvoGames::Net
