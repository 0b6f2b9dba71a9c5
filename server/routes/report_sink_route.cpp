// The event and error sinks: POST /event and POST /MusicError take framed
// report bodies, keep each report in the "events" / "errors" tables and
// answer 200; a body that is not a frame, or a payload of the wrong shape,
// gets 400 with the reason. GET /admin/events and /admin/errors read the
// kept reports back (newest last; ?limit=N, default 100).
//
// Fault injection applies per route ("event", "error"). A "reset" fault
// drops the report; a "status" fault still keeps it (the handler runs
// before the status is replaced).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "report_documents.h"
#include "report_frame.h"
#include "server_context.h"

namespace devserver {
namespace {

// 8 << 20 is 8388608 bytes (8 MiB). A body of exactly that size still passes, since ReadFrame
// refuses only larger ones.
constexpr size_t kMaxBodyBytes = 8 << 20;

// The replace handler turns invalid UTF-8 into U+FFFD; with the default handler dump() would throw
// on such a string.
void Json(httplib::Response& res, const nlohmann::json& body, int status = 200) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// On false the response already holds the 413 or 400 answer, so the caller must return without
// writing another. The size is checked first so that an oversized body is not decoded at all.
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

// Works in three steps, each ending the request when it fails: unframe (413 or 400), parse the
// payload (400), insert (500). The 200 answer is written only after the insert succeeded.
void HandleEvent(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  ReportFrame frame;
  if (!ReadFrame(req, res, frame)) return;
  EventDocument event;
  std::string error;
  if (!ParseEventDocument(frame.payload, event, error)) return Json(res, {{"error", error}}, 400);
  // Values bind by position, so their order must match the column list. body_bytes is the size of
  // the body as received, framing included, not that of the decoded payload.
  const bool kept = ctx.store.Run(
      "INSERT INTO events (at_ms, event_name, user_info, parameters, framing, body_bytes) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
      {NowMillis(), event.eventName, event.userInfo, event.parameters, std::string(FrameKindName(frame.kind)),
       static_cast<int64_t>(req.body.size())});
  if (!kept) return Json(res, {{"error", "could not keep the event"}}, 500);
  // object() is sent as {}; a default-constructed json would be sent as null.
  Json(res, nlohmann::json::object());
}

// Follows the same steps and status codes as HandleEvent, but fills ten columns from an
// ErrorReportText.
void HandleError(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  ReportFrame frame;
  if (!ReadFrame(req, res, frame)) return;
  ErrorReportText report;
  std::string error;
  if (!ParseErrorReport(frame.payload, report, error)) return Json(res, {{"error", error}}, 400);
  const bool kept = ctx.store.Run(
      "INSERT INTO errors (at_ms, app_identifier, app_version, udid, idfa, report_time, error_condition, "
      "stack_trace, framing, body_bytes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
      {NowMillis(), report.appIdentifier, report.appVersion, report.udid, report.idfa, report.time,
       report.condition, report.stackTrace, std::string(FrameKindName(frame.kind)),
       static_cast<int64_t>(req.body.size())});
  if (!kept) return Json(res, {{"error", "could not keep the error report"}}, 500);
  Json(res, nlohmann::json::object());
}

// Leaves a usable limit between 1 and 10000, or answers 400 and returns false, after which the
// caller must stop.
bool ReadLimit(const httplib::Request& req, httplib::Response& res, int64_t& limit) {
  limit = 100;
  if (!req.has_param("limit")) return true;
  const std::string text = req.get_param_value("limit");
  // from_chars stops at the first character it can't use, so the end check is what refuses "50x".
  // Empty text and overflow show up in ec, while "-5" parses and is caught by limit < 1.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
  if (ec != std::errc() || end != text.data() + text.size() || limit < 1) {
    Json(res, {{"error", "limit must be a positive number"}}, 400);
    return false;
  }
  // Larger values are capped, not refused: limit=50000 reads 10000 rows.
  limit = std::min<int64_t>(limit, 10000);
  return true;
}

// A column of another type, NULL included, reads as an empty string instead of throwing as
// std::get would.
std::string Text(const Store::Value& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}

// Gives 0 for anything but an integer; a floating-point column is not converted.
int64_t Number(const Store::Value& v) {
  const auto* n = std::get_if<int64_t>(&v);
  return n ? *n : 0;
}

// Kept objects read back with their members in the order they were sent.
nlohmann::ordered_json ParsedObject(const Store::Value& v) {
  // With exceptions turned off, text that isn't valid JSON comes back as discarded and is replaced
  // by an empty object, so one bad row can't fail the whole listing.
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(Text(v), nullptr, false);
  return parsed.is_discarded() ? nlohmann::ordered_json::object() : parsed;
}

// Separate from Json() because converting the list to plain nlohmann::json would sort the members
// by name and lose the order ParsedObject keeps.
void JsonList(httplib::Response& res, const nlohmann::ordered_json& list) {
  res.status = 200;
  res.set_content(list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), "application/json");
}

// Creates the tables before the handlers that use them. The handlers hold ctx by reference, so it
// must outlive the server.
void InstallReportSinks(httplib::Server& server, ServerContext& ctx) {
  ctx.store.Exec(
      "CREATE TABLE IF NOT EXISTS events ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, at_ms INTEGER NOT NULL, event_name TEXT NOT NULL,"
      " user_info TEXT NOT NULL, parameters TEXT NOT NULL, framing TEXT NOT NULL, body_bytes INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS errors ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, at_ms INTEGER NOT NULL, app_identifier TEXT NOT NULL,"
      " app_version TEXT NOT NULL, udid TEXT NOT NULL, idfa TEXT NOT NULL, report_time TEXT NOT NULL,"
      " error_condition TEXT NOT NULL, stack_trace TEXT NOT NULL, framing TEXT NOT NULL,"
      " body_bytes INTEGER NOT NULL)");

  // The second argument is the name under which Serve looks up faults and records the request; for
  // /MusicError it is "error", not the path.
  server.Post("/event", Serve(ctx, "event", [&ctx](const httplib::Request& req, httplib::Response& res) {
                HandleEvent(ctx, req, res);
              }));
  server.Post("/MusicError", Serve(ctx, "error", [&ctx](const httplib::Request& req, httplib::Response& res) {
                HandleError(ctx, req, res);
              }));

  // The admin routes are not wrapped in Serve, so reading reports back meets no injected fault and
  // adds no row to the requests table.
  server.Get("/admin/events", [&ctx](const httplib::Request& req, httplib::Response& res) {
    int64_t limit = 0;
    if (!ReadLimit(req, res, limit)) return;
    // The inner query picks the newest rows and the outer one turns them back to oldest first:
    // with ids 1 to 5 and a limit of 2 the result is 4, 5. Ordering by id keeps insertion order
    // even if the wall clock behind at_ms was set back.
    const auto rows = ctx.store.Query(
        "SELECT at_ms, event_name, user_info, parameters, framing, body_bytes FROM "
        "(SELECT * FROM events ORDER BY id DESC LIMIT ?1) ORDER BY id",
        {limit});
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& r : rows) {
      // The indexes below follow the SELECT's column order. Adding a column there means changing
      // this count too, or each row is skipped.
      if (r.size() != 6) continue;
      list.push_back({{"atMs", Number(r[0])}, {"eventName", Text(r[1])}, {"userInfo", ParsedObject(r[2])},
                      {"parameters", ParsedObject(r[3])}, {"framing", Text(r[4])}, {"bodyBytes", Number(r[5])}});
    }
    JsonList(res, list);
  });

  server.Get("/admin/errors", [&ctx](const httplib::Request& req, httplib::Response& res) {
    int64_t limit = 0;
    if (!ReadLimit(req, res, limit)) return;
    // Same newest-then-reversed selection as for events; the columns must stay in step with r[0]
    // to r[9] below.
    const auto rows = ctx.store.Query(
        "SELECT at_ms, app_identifier, app_version, udid, idfa, report_time, error_condition, stack_trace,"
        " framing, body_bytes FROM (SELECT * FROM errors ORDER BY id DESC LIMIT ?1) ORDER BY id",
        {limit});
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& r : rows) {
      if (r.size() != 10) continue;
      list.push_back({{"atMs", Number(r[0])}, {"appIdentifier", Text(r[1])}, {"appVersion", Text(r[2])},
                      {"udid", Text(r[3])}, {"idfa", Text(r[4])}, {"time", Text(r[5])},
                      {"condition", Text(r[6])}, {"stackTrace", Text(r[7])}, {"framing", Text(r[8])},
                      {"bodyBytes", Number(r[9])}});
    }
    JsonList(res, list);
  });
}

// Constructed during static initialization, which only stores the function pointer; the installer
// runs later, when InstallRoutes is called.
const RouteRegistration kReportSinks("reports", &InstallReportSinks);

}  // namespace
}  // namespace devserver
