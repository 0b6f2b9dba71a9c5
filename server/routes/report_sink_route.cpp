// The event and error sinks: POST /event and POST /MusicError take framed
// report bodies, keep each report in the "events" / "errors" tables and
// answer 200; a body that is not a frame, or a payload of the wrong shape,
// gets 400 with the reason, one the store could not keep 500 (503 while the
// store is unreachable). They also take several reports in one POST, each
// acknowledged on its own (the batch form, see report_batch.h). GET /admin/events and /admin/errors read the
// kept reports back (newest last; ?limit=N, default 100, at most 1000 rows
// and about 4 MiB, written row by row).
//
// Fault injection applies per route ("event", "error"). A "reset" fault
// drops the report; a "status" fault still keeps it (the handler runs
// before the status is replaced).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <vector>

#include "game_store.h"
#include "report_batch.h"
#include "report_documents.h"
#include "report_frame.h"
#include "server_context.h"

namespace devserver {
namespace {

// What one admin read of reports may send at most: rows past it are left
// out.
constexpr int64_t kMaxListRows = 1000;
constexpr size_t kMaxListBytes = 4u << 20;

// The replace handler turns invalid UTF-8 into U+FFFD; with the default handler dump() would throw
// on such a string.
void Json(httplib::Response& res, const nlohmann::json& body, int status = 200) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// A report the store did not keep: 503 while the store is unreachable (the
// client sends it again later), else 500.
void KeepFailed(httplib::Response& res, StoreResult result, const char* what) {
  Json(res, {{"error", what}}, result == StoreResult::Unavailable ? 503 : 500);
}

// The client's id of a report: up to 64 letters, digits and dashes, else none.
std::string CheckedReportId(std::string id) {
  const bool ok = id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
                  });
  return ok ? id : std::string();
}

// What one sink reads and keeps: a payload turned into its record (or the
// reason it has the wrong shape), and the store's calls for one or many.
template <class Record>
struct Sink {
  tl::expected<Record, std::string> (*read)(std::string_view payload, std::string framing, int64_t bodyBytes,
                                            std::string reportId);
  StoreResult (GameStore::*keepOne)(const Record&);
  std::vector<StoreResult> (GameStore::*keepAll)(const std::vector<Record>&);
  const char* failure;
};

tl::expected<EventRecord, std::string> ReadEvent(std::string_view payload, std::string framing, int64_t bodyBytes,
                                                 std::string reportId) {
  EventDocument event;
  std::string error;
  if (!ParseEventDocument(payload, event, error)) return tl::unexpected(error);
  return EventRecord{NowMillis(),        event.eventName, event.userInfo,     event.parameters,
                     std::move(framing), bodyBytes,       std::move(reportId)};
}

tl::expected<ErrorRecord, std::string> ReadError(std::string_view payload, std::string framing, int64_t bodyBytes,
                                                 std::string reportId) {
  ErrorReportText report;
  std::string error;
  if (!ParseErrorReport(payload, report, error)) return tl::unexpected(error);
  return ErrorRecord{NowMillis(),        report.appIdentifier, report.appVersion, report.udid,        report.idfa,
                     report.time,        report.condition,     report.stackTrace, std::move(framing), bodyBytes,
                     std::move(reportId)};
}

const Sink<EventRecord> kEventSink{&ReadEvent, &GameStore::KeepEvent, &GameStore::KeepEvents,
                                   "could not keep the event"};
const Sink<ErrorRecord> kErrorSink{&ReadError, &GameStore::KeepError, &GameStore::KeepErrors,
                                   "could not keep the error report"};

int StatusOf(StoreResult result) {
  if (result == StoreResult::Ok) return 200;
  return result == StoreResult::Unavailable ? 503 : 500;
}

// The batch form: every report read on its own, the readable ones kept
// together, each acknowledged in the batch's order.
template <class Record>
void HandleBatch(ServerContext& ctx, const Sink<Record>& sink, const httplib::Request& req, httplib::Response& res) {
  auto batch = ReadReportBatch(req.body);
  if (!batch) return Json(res, {{"error", batch.error()}}, 400);
  nlohmann::json results = nlohmann::json::array();
  std::vector<Record> records;
  std::vector<size_t> resultOf;  // the result slot of each record
  for (BatchedReport& report : *batch) {
    auto record = sink.read(report.payload, "batch", static_cast<int64_t>(report.payload.size()),
                            CheckedReportId(report.id));
    if (record) {
      resultOf.push_back(results.size());
      records.push_back(std::move(*record));
      results.push_back({{"id", report.id}, {"status", 200}});
    } else {
      results.push_back({{"id", report.id}, {"status", 400}, {"error", record.error()}});
    }
  }
  if (!records.empty()) {
    const std::vector<StoreResult> kept = (ctx.store.*sink.keepAll)(records);
    for (size_t i = 0; i < resultOf.size(); ++i) {
      const StoreResult result = i < kept.size() ? kept[i] : StoreResult::Failed;
      if (result == StoreResult::Ok) continue;
      results[resultOf[i]]["status"] = StatusOf(result);
      results[resultOf[i]]["error"] = sink.failure;
    }
  }
  Json(res, {{"results", std::move(results)}});
}

template <class Record>
void HandleReport(ServerContext& ctx, const Sink<Record>& sink, const httplib::Request& req, httplib::Response& res) {
  if (req.body.size() > kMaxReportBodyBytes) return Json(res, {{"error", "report body too large"}}, 413);
  if (IsReportBatchType(req.get_header_value("Content-Type"))) return HandleBatch(ctx, sink, req, res);
  ReportFrame frame;
  std::string error;
  if (!DecodeReportFrame(req.body, frame, error)) return Json(res, {{"error", error}}, 400);
  auto record = sink.read(frame.payload, std::string(FrameKindName(frame.kind)), static_cast<int64_t>(req.body.size()),
                          CheckedReportId(req.get_header_value("Report-Id")));
  if (!record) return Json(res, {{"error", record.error()}}, 400);
  const StoreResult kept = (ctx.store.*sink.keepOne)(*record);
  if (kept != StoreResult::Ok) return KeepFailed(res, kept, sink.failure);
  Json(res, nlohmann::json::object());
}

bool ReadLimit(const httplib::Request& req, httplib::Response& res, int64_t& limit) {
  limit = 100;
  if (!req.has_param("limit")) return true;
  const std::string text = req.get_param_value("limit");
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
  if (ec != std::errc() || end != text.data() + text.size() || limit < 1) {
    Json(res, {{"error", "limit must be a positive number"}}, 400);
    return false;
  }
  limit = std::min<int64_t>(limit, kMaxListRows);
  return true;
}

// Kept objects read back with their members in the order they were sent.
nlohmann::ordered_json ParsedObject(const std::string& text) {
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  return parsed.is_discarded() ? nlohmann::ordered_json::object() : parsed;
}

// Writes the rows as a JSON array, each row turned to text as it goes out,
// and closes the array early once kMaxListBytes are written.
template <class Record>
void StreamList(httplib::Response& res, std::vector<Record> rows,
                std::function<nlohmann::ordered_json(const Record&)> toJson) {
  res.status = 200;
  auto shared = std::make_shared<std::vector<Record>>(std::move(rows));
  auto next = std::make_shared<size_t>(0);
  auto written = std::make_shared<size_t>(0);
  res.set_chunked_content_provider("application/json", [shared, next, written, toJson](size_t,
                                                                                       httplib::DataSink& sink) {
    if (*written == 0) {
      *written = 1;
      return sink.write("[", 1);
    }
    if (*next < shared->size() && *written < kMaxListBytes) {
      std::string row = toJson((*shared)[*next]).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      if (*next > 0) row.insert(row.begin(), ',');
      (*shared)[*next] = Record{};  // what went out is let go
      *written += row.size();
      ++*next;
      return sink.write(row.data(), row.size());
    }
    sink.write("]", 1);
    sink.done();
    return true;
  });
}

void InstallReportSinks(httplib::Server& server, ServerContext& ctx) {
  server.Post("/event", Serve(ctx, "event", [&ctx](const httplib::Request& req, httplib::Response& res) {
                HandleReport(ctx, kEventSink, req, res);
              }));
  server.Post("/MusicError", Serve(ctx, "error", [&ctx](const httplib::Request& req, httplib::Response& res) {
                HandleReport(ctx, kErrorSink, req, res);
              }));

  server.Get("/admin/events", [&ctx](const httplib::Request& req, httplib::Response& res) {
    int64_t limit = 0;
    if (!ReadLimit(req, res, limit)) return;
    std::vector<EventRecord> records;
    if (const StoreResult result = ctx.store.RecentEvents(limit, records); result != StoreResult::Ok) {
      return ReplyStoreFailure(res, result);
    }
    StreamList<EventRecord>(res, std::move(records), [](const EventRecord& e) {
      return nlohmann::ordered_json{{"atMs", e.atMs},
                                    {"eventName", e.eventName},
                                    {"userInfo", ParsedObject(e.userInfo)},
                                    {"parameters", ParsedObject(e.parameters)},
                                    {"framing", e.framing},
                                    {"bodyBytes", e.bodyBytes}};
    });
  });

  server.Get("/admin/errors", [&ctx](const httplib::Request& req, httplib::Response& res) {
    int64_t limit = 0;
    if (!ReadLimit(req, res, limit)) return;
    std::vector<ErrorRecord> records;
    if (const StoreResult result = ctx.store.RecentErrors(limit, records); result != StoreResult::Ok) {
      return ReplyStoreFailure(res, result);
    }
    StreamList<ErrorRecord>(res, std::move(records), [](const ErrorRecord& e) {
      return nlohmann::ordered_json{{"atMs", e.atMs},
                                    {"appIdentifier", e.appIdentifier},
                                    {"appVersion", e.appVersion},
                                    {"udid", e.udid},
                                    {"idfa", e.idfa},
                                    {"time", e.time},
                                    {"condition", e.condition},
                                    {"stackTrace", e.stackTrace},
                                    {"framing", e.framing},
                                    {"bodyBytes", e.bodyBytes}};
    });
  });
}

// Constructed during static initialization, which only stores the function pointer; the installer
// runs later, when InstallRoutes is called.
const RouteRegistration kReportSinks("reports", &InstallReportSinks);

}  // namespace
}  // namespace devserver
