// Routes for tests and developers: counts of what the server holds, the
// injected faults, the request log, replacing the configuration document,
// an echo of a request and a fixed redirect. Admin routes take no faults.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "game_store.h"
#include "server_context.h"

namespace devserver {
namespace {

// The replace handler turns invalid UTF-8 into U+FFFD; the default one would make dump throw on
// such text, which an echoed header can hold.
void Json(httplib::Response& res, const nlohmann::json& body, int status = 200) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// The fault table, a request echo and a fixed redirect: for the client's
// tests, on a server that injects faults only.
void InstallTestRoutes(httplib::Server& server, ServerContext& ctx) {
  // The fault handlers use ctx.faults unchecked, which holds because InstallAdminRoutes calls this
  // function only when it is set.
  server.Get("/admin/faults", [&ctx](const httplib::Request&, httplib::Response& res) {
    res.set_content(FaultsToJson(ctx.faults->Snapshot()), "application/json");
  });
  server.Post("/admin/faults", [&ctx](const httplib::Request& req, httplib::Response& res) {
    // Parsed into a local map first, so a refused body leaves the current table as it was.
    FaultMap faults;
    std::string error;
    if (!ParseFaults(req.body, faults, error)) return Json(res, {{"error", error}}, 400);
    ctx.faults->Replace(std::move(faults));
    res.set_content(FaultsToJson(ctx.faults->Snapshot()), "application/json");
  });

  // What the server received, for checking what a client sends.
  server.Post("/admin/echo", [](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json headers = nlohmann::json::object();
    // Names are lowercased so a test can look them up in one spelling. A header sent twice keeps
    // only the value visited last.
    for (const auto& [name, value] : req.headers) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      headers[lower] = value;
    }
    // Hex carries any byte through JSON, zero bytes and invalid UTF-8 included: 0x1F gives '1'
    // from the high four bits and 'f' from the low four.
    std::string hex;
    static const char* kDigits = "0123456789abcdef";
    for (unsigned char c : req.body) {
      hex += kDigits[c >> 4];
      hex += kDigits[c & 15];
    }
    Json(res, {{"method", req.method}, {"path", req.path}, {"headers", headers}, {"bodyHex", hex}});
  });

  server.Get("/admin/redirect",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/admin/stats", 302); });
}

void InstallAdminRoutes(httplib::Server& server, ServerContext& ctx) {
  server.Get("/admin/stats", [&ctx](const httplib::Request&, httplib::Response& res) {
    std::map<std::string, int64_t> counts;
    if (const StoreResult result = ctx.store.Counts(counts); result != StoreResult::Ok) {
      return ReplyStoreFailure(res, result);
    }
    nlohmann::json stats = nlohmann::json::object();
    for (const auto& [table, count] : counts) stats[table] = count;
    // Read from the running server rather than the store, and set after the loop, so it would
    // replace a count of the same name.
    stats["inFlight"] = ctx.inFlight.load();
    Json(res, stats);
  });

  server.Get("/admin/requests", [&ctx](const httplib::Request& req, httplib::Response& res) {
    int64_t limit = 100;
    if (req.has_param("limit")) {
      const std::string text = req.get_param_value("limit");
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
      // The whole text must be a number: "50x" stops at the 'x' and is refused, as are an empty
      // value, 0 and anything overflowing int64_t.
      if (ec != std::errc() || end != text.data() + text.size() || limit < 1) {
        return Json(res, {{"error", "limit must be a positive number"}}, 400);
      }
      // Large limits are lowered, not refused: 20000 reads at most 10000 records.
      limit = std::min<int64_t>(limit, 10000);
    }
    std::vector<RequestRecord> records;
    if (const StoreResult result = ctx.store.RecentRequests(limit, records); result != StoreResult::Ok) {
      return ReplyStoreFailure(res, result);
    }
    // Starting from array() makes an empty log answer [] rather than null.
    nlohmann::json list = nlohmann::json::array();
    for (const RequestRecord& r : records) {
      list.push_back({{"atMs", r.atMs},
                      {"method", r.method},
                      {"path", r.path},
                      {"query", r.query},
                      {"route", r.route},
                      {"status", r.status},
                      {"fault", r.fault},
                      {"bodyBytes", r.bodyBytes}});
    }
    Json(res, list);
  });

  server.Post("/admin/config", [&ctx](const httplib::Request& req, httplib::Response& res) {
    // This checks syntax only, so a bare number passes here too. The store is given the text as
    // sent, not a reformatted copy.
    if (!nlohmann::json::accept(req.body)) return Json(res, {{"error", "not valid JSON"}}, 400);
    if (ctx.store.ReplaceConfigDocument(req.body) != StoreResult::Ok) {
      return Json(res, {{"error", "cannot store the document"}}, 503);
    }
    Json(res, {{"ok", true}});
  });

  if (ctx.faults) InstallTestRoutes(server, ctx);
}

// Constructed during static initialisation, this passes the installer on by address; nothing else
// here calls it.
const RouteRegistration kAdminRoutes("admin", &InstallAdminRoutes);

}  // namespace
}  // namespace devserver
