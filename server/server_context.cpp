/*
 * Puts every handler wrapped by Serve() through one pipeline and holds the table of route
 * installers. A request first takes its route's fault, then meets the body cap, the storage quota,
 * the fault's delay, the stop check and the reset fault, and only then the handler; status and
 * body faults rewrite what the handler answered. Refusals and resets are logged through Record()
 * like normal answers. Route files fill the table through RouteRegistration, and InstallRoutes
 * later walks it for a server.
 */
#include "server_context.h"

#include "connection_guard.h"

#include <filesystem>

#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace devserver {
namespace {

// Built on the first call, so a static RouteRegistration in another file can use it whatever order
// the files' statics are initialised in.
std::map<std::string, RouteInstaller>& Registry() {
  static std::map<std::string, RouteInstaller> registry;
  return registry;
}

// Sleeps in steps of 10 ms, so a stop cuts a long delay short almost at once. The steady clock
// keeps the wait right when the system time is changed.
void SleepUnlessStopping(const ServerContext& ctx, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!ctx.stopping.load() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string ContentType(const httplib::Response& res) {
  const std::string type = res.get_header_value("Content-Type");
  return type.empty() ? "application/json" : type;
}

// Aborts the connection with a TCP reset before anything is sent: a zero
// linger time turns the close into RST, and dup2 closes the connected socket
// under the library's feet while leaving it a harmless unconnected one to
// write to and close later.
void ResetConnection(const httplib::Request& req, httplib::Response& res) {
  // A plain connection has no SSL object and gives -1; it then gets the 500 below and no reset.
  const int fd = req.ssl ? SSL_get_fd(req.ssl) : -1;
  if (fd >= 0) {
    linger l{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    const int dummy = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (dummy >= 0) {
      // dup2 swaps the sockets in one step, so the number fd is never free for another thread to
      // be given.
      dup2(dummy, fd);
      close(dummy);
    }
  }
  res.status = 500;
  res.set_content("", "text/plain");
}

void ApplyBodyFaults(const Fault& fault, httplib::Response& res) {
  // Zero keeps the handler's status. A fault with only a status leaves the body as it was.
  if (fault.status) res.status = fault.status;
  const bool rewrite = fault.invalidJson || fault.oversizeBytes || fault.truncate || fault.chunked;
  if (!rewrite) return;
  const std::string type = ContentType(res);
  // The providers below run after this function has returned, so they share ownership of the body.
  auto body = std::make_shared<std::string>(res.body);
  if (fault.invalidJson) *body = R"({"configs": [{"userLabel": "UserA", "labelRatio": )";
  if (fault.oversizeBytes) {
    // The wrapper {"pad":""} takes 10 characters, so n = 100 gives 90 x's and exactly 100 bytes.
    // Below 10 it does not fit and the body is x's alone. This replaces the invalidJson text when
    // both are set.
    const std::size_t n = fault.oversizeBytes;
    *body = n >= 10 ? "{\"pad\":\"" + std::string(n - 10, 'x') + "\"}" : std::string(n, 'x');
  }
  // The type was read above because the header goes here; a leftover length would contradict the
  // new body.
  res.body.clear();
  res.headers.erase("Content-Type");
  res.headers.erase("Content-Length");
  if (fault.chunked) {
    const bool truncate = fault.truncate;
    res.set_chunked_content_provider(type, [body, truncate](size_t offset, httplib::DataSink& sink) {
      if (offset > 0) return false;  // only reached after a truncated first part
      // A 100-byte body sends 50 bytes, and the next call fails without done(), so the client
      // never gets the closing chunk.
      if (truncate) {
        sink.write(body->data(), body->size() / 2);
        return true;
      }
      // 150,000 bytes go out as pieces of 65,536, 65,536 and 18,928.
      constexpr std::size_t kChunk = 64 * 1024;
      for (std::size_t at = 0; at < body->size(); at += kChunk) {
        if (!sink.write(body->data() + at, std::min(kChunk, body->size() - at))) return false;
      }
      sink.done();
      return true;
    });
  } else if (fault.truncate) {
    // Announces the full length but sends half: 100 bytes promised, 50 written, then the provider
    // fails. An empty body announces 1 byte, so something is still missing.
    const std::size_t announced = std::max<std::size_t>(1, body->size());
    res.set_content_provider(announced, type, [body](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0 || body->size() < 2) return false;
      return sink.write(body->data(), body->size() / 2);
    });
  } else {
    res.set_content(*body, type);
  }
}

// Joins the names of the active faults in a fixed order: a delay with a status gives
// "delay,status".
std::string FaultSummary(const Fault& f) {
  std::string s;
  auto add = [&](bool on, const char* name) {
    if (!on) return;
    if (!s.empty()) s += ",";
    s += name;
  };
  add(f.delayMs > 0, "delay");
  add(f.status != 0, "status");
  add(f.truncate, "truncate");
  add(f.invalidJson, "invalidJson");
  add(f.oversizeBytes > 0, "oversize");
  add(f.chunked, "chunked");
  add(f.reset, "reset");
  return s;
}

void Record(ServerContext& ctx, const httplib::Request& req, const std::string& route, int status,
            const std::string& fault) {
  // Keeps what follows the first '?': "/a?limit=5" gives "limit=5", and a target without one gives
  // an empty query.
  const std::size_t q = req.target.find('?');
  const std::string query = q == std::string::npos ? "" : req.target.substr(q + 1);
  ctx.store.RecordRequest({NowMillis(), req.method, req.path, query, route, static_cast<int64_t>(status), fault,
                           static_cast<int64_t>(req.body.size())});
  if (ctx.verbose) {
    std::fprintf(stderr, "[devserver] %s %s -> %d %s\n", req.method.c_str(), req.path.c_str(), status, fault.c_str());
  }
}

bool OverQuota(const ServerContext& ctx) {
  if (ctx.maxDatabaseBytes <= 0 || ctx.databasePath.empty()) return false;
  std::error_code ec;
  int64_t bytes = 0;
  // Recent writes may sit in the write-ahead log, so it counts too; a file that cannot be measured
  // adds nothing.
  for (const char* suffix : {"", "-wal"}) {
    const auto size = std::filesystem::file_size(ctx.databasePath + suffix, ec);
    if (!ec) bytes += static_cast<int64_t>(size);
  }
  return bytes > ctx.maxDatabaseBytes;
}

}  // namespace

void ReplyStoreFailure(httplib::Response& res, StoreResult result) {
  res.status = result == StoreResult::Unavailable ? 503 : 500;
  res.set_content(result == StoreResult::Unavailable ? R"({"error":"the database is unavailable"})"
                                                     : R"({"error":"the store refused the request"})",
                  "application/json");
}

int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The returned handler refers to ctx, so ctx must outlive the server; route and handler are moved
// into it.
httplib::Server::Handler Serve(ServerContext& ctx, std::string route, RouteHandler handler) {
  return [&ctx, route = std::move(route), handler = std::move(handler)](const httplib::Request& req,
                                                                        httplib::Response& res) {
    ConnectionGuard::RequestRead();  // however long the handler takes, the connection is not a slow client
    // The destructor lowers the count on every return and also when the handler throws.
    struct InFlight {
      std::atomic<int>& n;
      explicit InFlight(std::atomic<int>& count) : n(count) { ++n; }
      ~InFlight() { --n; }
    } inFlight(ctx.inFlight);
    // A server without fault injection asks an empty table (never a fault).
    static FaultTable noFaults;
    // Taken before the checks below, so a refused request is logged with its fault as well.
    const std::optional<Fault> fault = (ctx.faults ? *ctx.faults : noFaults).Take(route);
    const std::string summary = fault ? FaultSummary(*fault) : "";
    // Bodies past the route's cap, and writes past the storage quota, are
    // refused before anything is kept.
    const size_t cap = route.rfind("redpacket/", 0) == 0      ? kMaxCashBodyBytes
                       : route == "event" || route == "error" ? kMaxReportBodyBytes
                                                              : kMaxOtherBodyBytes;
    if (req.body.size() > cap) {
      res.status = 413;
      res.set_content(R"({"error":"request body larger than )" + std::to_string(cap) + R"( bytes"})",
                      "application/json");
      Record(ctx, req, route, res.status, summary);
      return;
    }
    if (req.method == "POST" && OverQuota(ctx)) {
      res.status = 507;
      res.set_content(R"({"error":"the server's storage quota is used up"})", "application/json");
      Record(ctx, req, route, res.status, summary);
      return;
    }
    if (fault && fault->delayMs > 0) SleepUnlessStopping(ctx, fault->delayMs);
    // Checked after the delay, since a stop may have arrived during it.
    if (ctx.stopping.load()) {
      res.status = 503;
      res.set_content(R"({"error":"server stopping"})", "application/json");
      Record(ctx, req, route, res.status, summary);
      return;
    }
    if (fault && fault->reset) {
      ResetConnection(req, res);
      // Status 0 in the log marks a request that got the reset fault instead of an answer.
      Record(ctx, req, route, 0, summary);
      return;
    }
    handler(req, res);
    // The library leaves -1 when a handler sets no status; it is settled here so that the log gets
    // a real one.
    if (res.status == -1) res.status = 200;
    if (fault) ApplyBodyFaults(*fault, res);
    Record(ctx, req, route, res.status, summary);
  };
}

// Registering a name again replaces the earlier installer.
RouteRegistration::RouteRegistration(const char* name, RouteInstaller install) { Registry()[name] = install; }

void InstallRoutes(httplib::Server& server, ServerContext& ctx) {
  for (const auto& [name, install] : Registry()) install(server, ctx);
}

}  // namespace devserver
