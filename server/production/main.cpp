// ringfall-server: the game's routes on PostgreSQL, for operators. Applies
// the schema's missing steps at start, then serves; prints "listening on
// URL" (and ", admin on URL" when the admin routes have their own port) when
// ready, and stops cleanly on SIGTERM or SIGINT. No fault injection.

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "admin_token.h"
#include "config_document.h"
#include "config_paths.h"
#include "migrations.h"
#include "pg_game_store.h"
#include "pg_pool.h"
#include "production_options.h"
#include "server_context.h"
#include "server_process.h"

namespace {

using namespace production;

// The code becomes the exit status: 2 for wrong options or files that cannot be read, 1 for
// failures while preparing the database or the sockets.
int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "ringfall-server: %s\n", message.c_str());
  return code;
}

// The database may still be starting (a whole deployment coming up at
// once): connect and migrate, trying again for up to 30 seconds.
bool Migrate(const std::string& uri, const std::atomic<bool>& stopping, std::string& error) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    try {
      pqxx::connection connection(uri);
      std::vector<int> applied;
      // ApplyMigrations catches its own exceptions, so a failing step ends the attempts here; a
      // connection that cannot be opened throws to the catch below and is tried again.
      if (!ApplyMigrations(connection, applied, error)) return false;
      for (int version : applied) {
        std::fprintf(stderr, "ringfall-server: applied schema step %d\n", version);
      }
      return true;
    } catch (const std::exception& e) {
      error = e.what();
    }
    // Tested after the attempt, so at least one is made, and `error` still holds the last
    // attempt's reason.
    if (stopping || std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
}

std::unique_ptr<httplib::Server> MakeServer(const ProductionOptions& o, int threads) {
  std::unique_ptr<httplib::Server> server;
  if (o.certFile.empty()) {
    server = std::make_unique<httplib::Server>();
  } else {
    server = std::make_unique<httplib::SSLServer>(o.certFile.c_str(), o.keyFile.c_str());
  }
  // httplib calls this when listening starts and deletes the pool itself when listening ends.
  server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // Takes the place of httplib's own socket options. SO_REUSEADDR lets a restarted server bind its
  // port while connections of the last run are still in TIME_WAIT.
  server->set_socket_options([](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server->set_tcp_nodelay(true);  // small replies must not wait for the peer's delayed ACK
  server->set_keep_alive_max_count(1000);
  // A kept-alive connection occupies a pool thread even while idle, so a short wait gives the
  // thread back to other clients.
  server->set_keep_alive_timeout(5);
  server->set_read_timeout(5);
  server->set_write_timeout(5);
  server->set_payload_max_length(8u << 20);
  devserver::AnswerHandlerFailures(*server, "[server]");
  return server;
}

// "/admin" and "/admin/x" match, "/administrator" does not; rfind from position 0 tests the start
// of the path alone.
bool IsAdminPath(const std::string& path) { return path == "/admin" || path.rfind("/admin/", 0) == 0; }

// `message` goes into the JSON unescaped, so it must hold no quotes or backslashes.
void JsonError(httplib::Response& res, int status, const char* message) {
  res.status = status;
  res.set_content(std::string(R"({"error":")") + message + "\"}", "application/json");
}

// Admin requests need the token; with `adminOnly` the server answers
// nothing else, with `gameOnly` no admin route.
void GuardRoutes(httplib::Server& server, const AdminToken& token, bool adminOnly, bool gameOnly) {
  // The token is captured by reference and must outlive the server; main declares it first for
  // that reason to hold. Unhandled lets httplib go on to the installed routes.
  server.set_pre_routing_handler([&token, adminOnly, gameOnly](const httplib::Request& req, httplib::Response& res) {
    const bool admin = IsAdminPath(req.path);
    // Judged before the token, so an admin path on the game's port gets 404 whatever header it
    // carries.
    if ((admin && gameOnly) || (!admin && adminOnly)) {
      JsonError(res, 404, "not found");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (!admin) return httplib::Server::HandlerResponse::Unhandled;
    if (token.empty()) {
      JsonError(res, 403, "admin routes are off: start with --admin-token-file");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (!token.Accepts(req.get_header_value("Authorization"))) {
      res.set_header("WWW-Authenticate", "Bearer");
      JsonError(res, 401, "admin token missing or wrong");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
}

// Returns the port really bound, or -1 on failure; port 0 lets the system choose a free one, and
// the URLs are built from the result.
int Bind(httplib::Server& server, const std::string& host, int port) {
  if (port == 0) return server.bind_to_any_port(host.c_str());
  return server.bind_to_port(host.c_str(), port) ? port : -1;
}

}  // namespace

int main(int argc, char** argv) {
  ProductionOptions options;
  std::string error;
  if (!ParseProductionOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "ringfall-server: %s\n%s", error.c_str(), kProductionUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kProductionUsage, stdout);
    return 0;
  }

  // SIGTERM and SIGINT are taken by one thread with sigwait.
  sigset_t stopSignals = devserver::BlockStopSignals();

  AdminToken token;
  if (!options.adminTokenFile.empty() && !token.Load(options.adminTokenFile, error)) return Fail(2, error);
  if (!options.certFile.empty() &&
      (!std::filesystem::exists(options.certFile) || !std::filesystem::exists(options.keyFile))) {
    return Fail(2, "--cert or --key file not found");
  }

  // This text is a seed: Prepare() stores it when config_documents is empty, and otherwise the
  // newest row is served, so another file at a later start does not replace a stored document.
  std::string configText = devserver::kDefaultConfigDocument;
  if (!options.configFile.empty() && !devserver::ReadFile(options.configFile, configText)) {
    return Fail(2, "cannot read " + options.configFile);
  }
  std::string appConfigFile = options.appConfigFile;
  // The game's own app settings, from the data folder the game would use.
  if (appConfigFile.empty()) appConfigFile = devserver::ShippedAppConfigFile();
  std::string appConfigText;
  if (!appConfigFile.empty() && !devserver::ReadFile(appConfigFile, appConfigText)) {
    return Fail(2, "cannot read " + appConfigFile);
  }
  std::string warning;
  std::vector<std::string> patterns = devserver::ConfigPathPatterns(appConfigText, warning);
  if (!warning.empty()) std::fprintf(stderr, "ringfall-server: warning: %s\n", warning.c_str());

  std::atomic<bool> stopping{false};
  if (!Migrate(options.databaseUri, stopping, error)) return Fail(1, "cannot prepare the database: " + error);

  // Declared before the store, whose destructor still writes queued rows through the pool; locals
  // are destroyed in reverse order.
  PgPool pool(options.databaseUri, options.poolSize);
  // A new database's rules: installed beside the game's data, or in the
  // source tree of a build folder.
  const auto rules = devserver::LoadCashRules(devserver::ShippedRulesFile(), "ringfall-server");
  PgGameStore store(pool, rules, configText, std::chrono::milliseconds(options.settingsCacheMs));
  if (!store.Prepare()) return Fail(1, "cannot prepare the live tables");

  auto server = MakeServer(options, options.threads);
  // An SSLServer with an unusable certificate or key does not throw when built but reports it
  // here.
  if (!server->is_valid()) return Fail(1, "the TLS certificate or key cannot be used");
  const int port = Bind(*server, options.bind, options.port);
  if (port <= 0) return Fail(1, "cannot bind to " + options.bind + ":" + std::to_string(options.port));
  const std::string scheme = options.certFile.empty() ? "http" : "https";
  const std::string ownUrl = scheme + "://" + options.bind + ":" + std::to_string(port);

  std::unique_ptr<httplib::Server> adminServer;
  std::string adminUrl;
  // A negative port means no separate admin server, and the game's server then answers the admin
  // routes too; 0 takes any free port.
  if (options.adminPort >= 0) {
    adminServer = MakeServer(options, 4);
    const int adminPort = Bind(*adminServer, options.bind, options.adminPort);
    if (adminPort <= 0) return Fail(1, "cannot bind the admin port " + std::to_string(options.adminPort));
    adminUrl = scheme + "://" + options.bind + ":" + std::to_string(adminPort);
  }

  devserver::ServerContext ctx{
      store,    nullptr,        options.publicUrl.empty() ? ownUrl : options.publicUrl, std::move(patterns),
      stopping, options.verbose};
  for (httplib::Server* s : {server.get(), adminServer.get()}) {
    if (!s) continue;
    devserver::InstallRoutes(*s, ctx);
    // For the load balancer: 200 while the database answers.
    s->Get("/healthz", [&pool, &stopping](const httplib::Request&, httplib::Response& res) {
      // Turns to 503 as soon as a stop begins, so the balancer can send new requests elsewhere.
      if (stopping || !pool.Healthy()) return JsonError(res, 503, "unavailable");
      res.set_content(R"({"ok":true})", "application/json");
    });
    // With an admin port the flags are (true, false) for the admin server and (false, true) for
    // the game's; without one they are (false, false), and a single server takes both kinds of
    // path.
    GuardRoutes(*s, token, s == adminServer.get(), adminServer && s == server.get());
  }

  std::atomic<bool> done{false};
  std::thread signalThread([&] {
    int sig = 0;
    // sigwait needs the signals blocked in every thread. They were blocked before any thread here
    // was started, and new threads inherit the mask.
    sigwait(&stopSignals, &sig);
    stopping = true;
    // A stop() that arrives before a server has begun listening has no effect, so it is repeated
    // until main reports that both have ended.
    while (!done) {
      server->stop();
      if (adminServer) adminServer->stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  std::thread adminThread;
  if (adminServer) adminThread = std::thread([&] { adminServer->listen_after_bind(); });

  // Both sockets are already bound and queueing connections, so a client that connects on reading
  // this line is served once the accept loop starts.
  if (adminUrl.empty()) {
    std::printf("listening on %s\n", ownUrl.c_str());
  } else {
    std::printf("listening on %s, admin on %s\n", ownUrl.c_str(), adminUrl.c_str());
  }
  // Stdout is fully buffered when it is a pipe, and a parent process waiting for the line would
  // not see it.
  std::fflush(stdout);
  const bool listened = server->listen_after_bind();
  // The signal thread stops both servers until told it is done.
  if (!stopping.exchange(true)) pthread_kill(signalThread.native_handle(), SIGTERM);
  if (adminThread.joinable()) adminThread.join();
  // Set after the admin thread has ended, because the signal thread's repeated stop() is what ends
  // it.
  done = true;
  signalThread.join();
  std::fprintf(stderr, "ringfall-server: stopped\n");
  return listened ? 0 : 1;
}
