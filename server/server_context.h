#pragma once
// ringfall-devserver: a development stand-in for the game's servers (the
// configuration document, the cash-reward API, the event and error sinks,
// and admin routes for tests), over HTTPS on 127.0.0.1 with a test CA. It
// is not a game folder: it uses cpp-httplib, OpenSSL and SQLite directly and
// never links the game.
//
// A route lives in its own file under routes/ and registers itself with a
// static RouteRegistration; its installer creates the route's tables
// (ctx.store.Exec("CREATE TABLE IF NOT EXISTS ...")) and wraps each handler
// in Serve(), which records the request and applies that route's faults.
// /admin/stats counts the tables events, errors, players, packets,
// withdrawals and requests once a route creates them.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "config_document.h"
#include "faults.h"
#include "store.h"

namespace devserver {

struct ServerContext {
  Store& store;
  FaultTable& faults;
  ConfigDocument& config;
  std::string baseUrl;                          // https://127.0.0.1:PORT
  std::vector<std::string> configPathPatterns;  // see config_paths.h
  std::atomic<bool>& stopping;
  bool verbose = false;
  std::atomic<int> inFlight{0};  // requests inside Serve() right now
};

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

// Wraps a route's handler: applies the faults of `route`, records the
// request in the "requests" table.
httplib::Server::Handler Serve(ServerContext& ctx, std::string route, RouteHandler handler);

// Creates the tables the wrapper itself writes.
bool CreateRequestLog(Store& store);

using RouteInstaller = void (*)(httplib::Server& server, ServerContext& ctx);

struct RouteRegistration {
  RouteRegistration(const char* name, RouteInstaller install);
};

// Installs every registered route set, in name order.
void InstallRoutes(httplib::Server& server, ServerContext& ctx);

// Milliseconds since 1970 (for records).
int64_t NowMillis();

}  // namespace devserver
