// The event and error sinks: POST /event and POST /MusicError take framed
// report bodies, keep each report in the "events" / "errors" tables and
// answer 200; a body that is not a frame, or a payload of the wrong shape,
// gets 400 with the reason, one the store could not keep 500 (503 while the
// store is unreachable). GET /admin/events and /admin/errors read the
// kept reports back (newest last; ?limit=N, default 100).
//
// Fault injection applies per route ("event", "error"). A "reset" fault
// drops the report; a "status" fault still keeps it (the handler runs
// before the status is replaced).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "game_store.h"
#include "report_documents.h"
#include "report_frame.h"
#include "server_context.h"

namespace devserver {
namespace {

constexpr size_t kMaxBodyBytes = 8 << 20;

void Json(httplib::Response& res, const nlohmann::json& body, int status = 200) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// A report the store did not keep: 503 while the store is unreachable (the
// client sends it again later), else 500.
void KeepFailed(httplib::Response& res, StoreResult result, const char* what) {
  Json(res, {{"error", what}}, result == StoreResult::Unavailable ? 503 : 500);
}

bool ReadFrame(const httplib::Request& req, httplib::Response& res, ReportFrame& frame) {
  if (req.body.size() > kMaxBodyBytes) {
    Json(res, {{"error", "report body too large"}}, 413);
    return false;
  }
  std::string error;
  if (!DecodeReportFrame(req.body, frame, error)) {
    Json(res, {{"error", error}}, 400);
    return false;
  }
  return true;
}

void HandleEvent(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  ReportFrame frame;
  if (!ReadFrame(req, res, frame)) return;
  EventDocument event;
  std::string error;
  if (!ParseEventDocument(frame.payload, event, error)) return Json(res, {{"error", error}}, 400);
  const StoreResult kept = ctx.store.KeepEvent({NowMillis(), event.eventName, event.userInfo, event.parameters,
                                                 std::string(FrameKindName(frame.kind)),
                                                 static_cast<int64_t>(req.body.size())});
  if (kept != StoreResult::Ok) return KeepFailed(res, kept, "could not keep the event");
  Json(res, nlohmann::json::object());
}

void HandleError(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  ReportFrame frame;
  if (!ReadFrame(req, res, frame)) return;
  ErrorReportText report;
  std::string error;
  if (!ParseErrorReport(frame.payload, report, error)) return Json(res, {{"error", error}}, 400);
  const StoreResult kept = ctx.store.KeepError({NowMillis(), report.appIdentifier, report.appVersion, report.udid,
                                                 report.idfa, report.time, report.condition, report.stackTrace,
                                                 std::string(FrameKindName(frame.kind)),
                                                 static_cast<int64_t>(req.body.size())});
  if (kept != StoreResult::Ok) return KeepFailed(res, kept, "could not keep the error report");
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
  limit = std::min<int64_t>(limit, 10000);
  return true;
}

// Kept objects read back with their members in the order they were sent.
nlohmann::ordered_json ParsedObject(const std::string& text) {
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  return parsed.is_discarded() ? nlohmann::ordered_json::object() : parsed;
}

void JsonList(httplib::Response& res, const nlohmann::ordered_json& list) {
  res.status = 200;
  res.set_content(list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), "application/json");
}

void InstallReportSinks(httplib::Server& server, ServerContext& ctx) {
  server.Post("/event", Serve(ctx, "event", [&ctx](const httplib::Request& req, httplib::Response& res) {
                HandleEvent(ctx, req, res);
              }));
  server.Post("/MusicError", Serve(ctx, "error", [&ctx](const httplib::Request& req, httplib::Response& res) {
                HandleError(ctx, req, res);
              }));

  server.Get("/admin/events", [&ctx](const httplib::Request& req, httplib::Response& res) {
    int64_t limit = 0;
    if (!ReadLimit(req, res, limit)) return;
    std::vector<EventRecord> records;
    if (const StoreResult result = ctx.store.RecentEvents(limit, records); result != StoreResult::Ok) {
      return ReplyStoreFailure(res, result);
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const EventRecord& e : records) {
      list.push_back({{"atMs", e.atMs}, {"eventName", e.eventName}, {"userInfo", ParsedObject(e.userInfo)},
                      {"parameters", ParsedObject(e.parameters)}, {"framing", e.framing}, {"bodyBytes", e.bodyBytes}});
    }
    JsonList(res, list);
  });

  server.Get("/admin/errors", [&ctx](const httplib::Request& req, httplib::Response& res) {
    int64_t limit = 0;
    if (!ReadLimit(req, res, limit)) return;
    std::vector<ErrorRecord> records;
    if (const StoreResult result = ctx.store.RecentErrors(limit, records); result != StoreResult::Ok) {
      return ReplyStoreFailure(res, result);
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ErrorRecord& e : records) {
      list.push_back({{"atMs", e.atMs}, {"appIdentifier", e.appIdentifier}, {"appVersion", e.appVersion},
                      {"udid", e.udid}, {"idfa", e.idfa}, {"time", e.time}, {"condition", e.condition},
                      {"stackTrace", e.stackTrace}, {"framing", e.framing}, {"bodyBytes", e.bodyBytes}});
    }
    JsonList(res, list);
  });
}

const RouteRegistration kReportSinks("reports", &InstallReportSinks);

}  // namespace
}  // namespace devserver
