#pragma once
// The batch form of the event and error sinks. A POST to /event or
// /MusicError whose Content-Type is kReportBatchType carries several reports
// in one JSON body:
//   {"reports":[{"id":"<Report-Id>","payload":"<the report's text>"}, ...]}
// with 1 to kMaxBatchReports reports ("id" may be absent or empty). The
// answer (200) acknowledges each report on its own, in the batch's order:
//   {"results":[{"id":"...","status":200}, {"id":"...","status":400,"error":"..."}, ...]}
// 200: kept (now, or earlier under the same id); 400: never kept (its
// payload has the wrong shape); 500 or 503: not kept this time, send it
// again. A body that is not a batch is refused whole with 400.

#include <tl/expected.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

inline constexpr std::string_view kReportBatchType = "application/vnd.ringfall.report-batch+json";
inline constexpr size_t kMaxBatchReports = 100;

struct BatchedReport {
  std::string id;       // as sent; may be empty
  std::string payload;  // what a single report's frame would carry
};

// Whether a Content-Type names the batch form (parameters and letter case
// aside).
bool IsReportBatchType(std::string_view contentType);

tl::expected<std::vector<BatchedReport>, std::string> ReadReportBatch(std::string_view body);

}  // namespace devserver
