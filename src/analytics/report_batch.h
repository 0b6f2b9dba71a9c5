#pragma once
// Several event or error reports in one POST: the body is
//   {"reports":[{"id":"<Report-Id>","payload":"<the report's text>"}, ...]}
// sent with Content-Type kReportBatchType, and the endpoint answers 200 with
// one result per report, in the batch's order:
//   {"results":[{"id":"...","status":200}, ...]}
// 200: kept; 4xx (not 429): never to be kept; anything else: send it again.
// Each report keeps its own id, so a batch sent again after a lost answer
// is kept once.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/report_sender.h"

namespace OrvoGames::Net {

inline constexpr std::string_view kReportBatchType = "application/vnd.ringfall.report-batch+json";
// What one batch holds at most: well under the endpoints' 64 KiB body cap.
inline constexpr size_t kMaxBatchReports = 50;
inline constexpr size_t kMaxBatchBytes = 48 * 1024;

// The payload inside a framed report body (either framing); nullopt for a
// body that is not a frame.
std::optional<std::string_view> UnframeReportBody(std::string_view body);

// Collects reports into one batch body within the limits above.
class ReportBatchWriter {
 public:
  // Adds one report; false (nothing added) when it would pass a limit. The
  // first report always goes in.
  bool Add(std::string_view reportId, std::string_view payload);
  size_t count() const { return count_; }
  // The whole body.
  std::string Body() const;

 private:
  std::string entries_;
  size_t count_ = 0;
};

// The outcome of each report from the endpoint's answer to a batch of the
// reports `reportIds`; nullopt when the answer is not one result per report
// in that order.
std::optional<std::vector<PostOutcome>> ReadBatchReply(std::string_view reply,
                                                       const std::vector<std::string>& reportIds);

// A status as a report's outcome.
PostOutcome OutcomeOfStatus(int status);

}  // namespace OrvoGames::Net
