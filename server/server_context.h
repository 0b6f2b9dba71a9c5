#pragma once
// The game's server routes (the configuration document, the cash-reward
// API, the event and error sinks, and admin routes), shared by
// ringfall-devserver (SQLite, fault injection, for development and tests)
// and ringfall-server (PostgreSQL, for operators). Neither is a game folder:
// they use cpp-httplib and OpenSSL directly and never link the game.
//
// A route lives in its own file under routes/ and registers itself with a
// static RouteRegistration; what it keeps goes through ctx.store (the
// GameStore interface), and each game handler is wrapped in Serve(), which
// records the request and applies that route's faults when the server
// injects any.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "faults.h"
#include "game_store.h"

namespace devserver {

struct ServerContext {
  GameStore& store;
  FaultTable* faults;                           // null: no fault injection, no test routes
  std::string baseUrl;                          // https://127.0.0.1:PORT
  std::vector<std::string> configPathPatterns;  // see config_paths.h
  std::atomic<bool>& stopping;
  bool verbose = false;
  std::atomic<int> inFlight{0};  // requests inside Serve() right now
  // With a quota: the database file (and its write-ahead log) whose size
  // counts; writes past `maxDatabaseBytes` are refused with 507.
  std::string databasePath = {};
  int64_t maxDatabaseBytes = 0;
};

// Largest request bodies a route takes (413 above): reports, cash-reward
// requests, anything else (admin documents).
inline constexpr size_t kMaxReportBodyBytes = 64 * 1024;
inline constexpr size_t kMaxCashBodyBytes = 16 * 1024;
inline constexpr size_t kMaxOtherBodyBytes = 1 << 20;

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

// Wraps a route's handler: applies the faults of `route`, records the
// request in the store's request log.
httplib::Server::Handler Serve(ServerContext& ctx, std::string route, RouteHandler handler);

using RouteInstaller = void (*)(httplib::Server& server, ServerContext& ctx);

struct RouteRegistration {
  RouteRegistration(const char* name, RouteInstaller install);
};

// Installs every registered route set, in name order.
void InstallRoutes(httplib::Server& server, ServerContext& ctx);

// The answer when the store could not read or keep something: 503 while it
// is unreachable, else 500; the body says which.
void ReplyStoreFailure(httplib::Response& res, StoreResult result);

// Milliseconds since 1970 (for records).
int64_t NowMillis();

}  // namespace devserver
