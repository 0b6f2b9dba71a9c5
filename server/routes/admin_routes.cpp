// Routes for tests and developers: counts of what the server holds, the
// injected faults, the request log, replacing the configuration document,
// an echo of a request and a fixed redirect. Admin routes take no faults.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "server_context.h"

namespace devserver {
namespace {

// Invalid UTF-8 in a string, such as a logged path or an echoed header, is replaced in the output;
// the default error handler would throw instead.
void Json(httplib::Response& res, const nlohmann::json& body, int status = 200) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// These handlers are registered directly, without Serve. Those that capture ctx hold a reference,
// so it must outlive the server's requests.
void InstallAdminRoutes(httplib::Server& server, ServerContext& ctx) {
  server.Get("/admin/stats", [&ctx](const httplib::Request&, httplib::Response& res) {
    nlohmann::json stats = nlohmann::json::object();
    for (const char* table : {"events", "errors", "players", "packets", "withdrawals", "requests"}) {
      stats[table] = ctx.store.CountRows(table);
    }
    stats["inFlight"] = ctx.inFlight.load();
    Json(res, stats);
  });

  server.Get("/admin/faults", [&ctx](const httplib::Request&, httplib::Response& res) {
    res.set_content(FaultsToJson(ctx.faults.Snapshot()), "application/json");
  });
  server.Post("/admin/faults", [&ctx](const httplib::Request& req, httplib::Response& res) {
    FaultMap faults;
    std::string error;
    // Parsing fills a local map first, so a refused document leaves the current faults in force.
    // The answer is read back from the table.
    if (!ParseFaults(req.body, faults, error)) return Json(res, {{"error", error}}, 400);
    ctx.faults.Replace(std::move(faults));
    res.set_content(FaultsToJson(ctx.faults.Snapshot()), "application/json");
  });

  server.Get("/admin/requests", [&ctx](const httplib::Request& req, httplib::Response& res) {
    int64_t limit = 100;
    if (req.has_param("limit")) {
      const std::string text = req.get_param_value("limit");
      // The whole text must be a number: 50x, an empty value, 0 and anything too big for 64 bits
      // are refused, while 20000 is accepted and cut to 10000 below.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
      if (ec != std::errc() || end != text.data() + text.size() || limit < 1) {
        return Json(res, {{"error", "limit must be a positive number"}}, 400);
      }
      limit = std::min<int64_t>(limit, 10000);
    }
    // The inner query takes the newest rows, the outer one turns them back into log order: with
    // ids 1 to 5 and a limit of 2, the answer is 4, then 5.
    const auto rows = ctx.store.Query(
        "SELECT at_ms, method, path, query, route, status, fault, body_bytes FROM "
        "(SELECT * FROM requests ORDER BY id DESC LIMIT ?1) ORDER BY id",
        {limit});
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : rows) {
      if (r.size() != 8) continue;
      // The indexes follow the column order of the query above, and std::get throws if a column
      // holds another type.
      list.push_back({{"atMs", std::get<int64_t>(r[0])}, {"method", std::get<std::string>(r[1])},
                      {"path", std::get<std::string>(r[2])}, {"query", std::get<std::string>(r[3])},
                      {"route", std::get<std::string>(r[4])}, {"status", std::get<int64_t>(r[5])},
                      {"fault", std::get<std::string>(r[6])}, {"bodyBytes", std::get<int64_t>(r[7])}});
    }
    Json(res, list);
  });

  server.Post("/admin/config", [&ctx](const httplib::Request& req, httplib::Response& res) {
    // accept only checks the syntax; the body is then handed over as the text that was sent.
    if (!nlohmann::json::accept(req.body)) return Json(res, {{"error", "not valid JSON"}}, 400);
    ctx.config.Replace(req.body);
    Json(res, {{"ok", true}});
  });

  // What the server received, for checking what a client sends.
  server.Post("/admin/echo", [](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : req.headers) {
      std::string lower = name;
      // Header names ignore case, so lower case gives a test one spelling to look for. A name sent
      // twice keeps the value visited last.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      headers[lower] = value;
    }
    std::string hex;
    static const char* kDigits = "0123456789abcdef";
    for (unsigned char c : req.body) {
      // High half first: byte 0x4f becomes 4f, so a binary body survives the JSON answer.
      hex += kDigits[c >> 4];
      hex += kDigits[c & 15];
    }
    Json(res, {{"method", req.method}, {"path", req.path}, {"headers", headers}, {"bodyHex", hex}});
  });

  server.Get("/admin/redirect", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/admin/stats", 302);
  });
}

// Built during static initialization with the install function, which nothing else here calls.
const RouteRegistration kAdminRoutes("admin", &InstallAdminRoutes);

}  // namespace
}  // namespace devserver
