/*
 * Carries a ReportPost to the endpoint as an HTTP request on a pool worker and turns the response
 * into a PostReply for the sender.
 */
#include <memory>
#include <utility>

#include "analytics/report_batch.h"
#include "analytics/report_guard.h"
#include "analytics/report_sender.h"
#include "net/http_platform.h"
#include "net/transport_request.h"

namespace OrvoGames::Net {

bool PostReportOnPool(const ReportPost& post, PostDone done) {
  auto request = std::make_shared<ringfall::net::TransportRequest>(
      post.url, "POST", post.timeoutMs,
      [done = std::move(done), ids = post.batchIds](const ringfall::net::TransportResponse& response) {
        PostReply reply(OutcomeOfStatus(response.httpStatus));
        if (!ids.empty() && reply.outcome == PostOutcome::Delivered) {
          // An unreadable answer leaves perReport empty, which ReportSender::Finish treats as
          // every report failed, so the batch is tried again.
          const auto outcomes = ReadBatchReply(response.responseBytes.value_or(""), ids);
          if (outcomes) reply.perReport = *outcomes;
        }
        done(reply);
      });
  request->postBytes = post.body;
  if (!post.reportId.empty()) request->AddHeader("Report-Id", post.reportId);
  if (!post.batchIds.empty()) request->AddHeader("Content-Type", std::string(kReportBatchType));
  // The captured pointer keeps the request alive until the work runs; on false, StartNext records
  // a failed post.
  return ringfall::net::HttpPlatform::SubmitWork([request] {
    // Guards count per thread, so the one in StartNext does not cover this worker.
    ReportGuard guard;
    request->Start();
  });
}

}  // namespace OrvoGames::Net
