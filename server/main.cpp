// ringfall-devserver: starts the HTTPS server on 127.0.0.1, prints
// "listening on https://127.0.0.1:PORT, CA: FILE" when ready, and stops
// cleanly on SIGTERM or SIGINT.

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cert_maker.h"
#include "config_document.h"
#include "config_paths.h"
#include "connection_guard.h"
#include "faults.h"
#include "server_context.h"
#include "server_options.h"
#include "server_process.h"
#include "sqlite_game_store.h"
#include "store.h"

namespace {

// Workers of the game listener and of the admin listener.
constexpr size_t kGameWorkers = 16;
constexpr size_t kAdminWorkers = 4;

// Binds to 127.0.0.1 on `port` (0: any free one); the port, or 0 on failure.
int BindLoopback(httplib::Server& server, int port) {
  if (port == 0) return std::max(0, server.bind_to_any_port("127.0.0.1"));
  return server.bind_to_port("127.0.0.1", port) ? port : 0;
}

std::string PortText(int port) { return port == 0 ? std::string() : ":" + std::to_string(port); }

// Returns the code it was given, so main can leave with return Fail(...). Code 2 marks bad options
// or input files, code 1 a failure while setting up.
int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "ringfall-devserver: %s\n", message.c_str());
  return code;
}

// Makes the path absolute and drops dot segments by text alone, so /work/data/../ca.pem becomes
// /work/ca.pem. On an error the path is returned as given.
std::string AbsolutePath(const std::filesystem::path& p) {
  std::error_code ec;
  const auto abs = std::filesystem::absolute(p, ec);
  return ec ? p.string() : abs.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace devserver;
  ServerOptions options;
  std::string error;
  if (!ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "ringfall-devserver: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }

  // SIGTERM and SIGINT are taken by one thread with sigwait.
  sigset_t stopSignals = BlockStopSignals();

  const std::filesystem::path dataDir = options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return Fail(1, "cannot create " + dataDir.string() + ": " + ec.message());

  Store database;
  if (!database.Open(dataDir / "devserver.sqlite", error)) return Fail(1, "cannot open the database: " + error);

  CertFiles certs;
  if (options.certFile.empty()) {
    if (!MakeTestCertificates(dataDir, certs, error)) return Fail(1, "cannot make test certificates: " + error);
  } else {
    certs = {options.certFile, options.certFile, options.keyFile};
    if (!std::filesystem::exists(certs.serverCert) || !std::filesystem::exists(certs.serverKey)) {
      return Fail(2, "--cert or --key file not found");
    }
  }

  FaultTable faults;
  if (!options.faultsFile.empty()) {
    std::string text;
    FaultMap map;
    if (!ReadFile(options.faultsFile, text)) return Fail(2, "cannot read " + options.faultsFile);
    if (!ParseFaults(text, map, error)) return Fail(2, options.faultsFile + ": " + error);
    faults.Replace(std::move(map));
  }

  ConfigDocument config;
  if (!options.configFile.empty()) {
    std::string text;
    if (!ReadFile(options.configFile, text)) return Fail(2, "cannot read " + options.configFile);
    if (!nlohmann::json::accept(text)) {
      std::fprintf(stderr, "ringfall-devserver: warning: %s is not valid JSON; served as it is\n",
                   options.configFile.c_str());
    }
    config.SetFile(options.configFile);
  }

  SqliteGameStore store(database, config);
  if (!store.CreateTables()) return Fail(1, "cannot create the tables");
  // Installed beside the game's data, or in the source tree of a build folder.
  store.ReplaceCashRules(LoadCashRules(ShippedRulesFile(), "ringfall-devserver"));

  std::string appConfigFile = options.appConfigFile;
  // The game's own app settings, from the data folder the game would use.
  if (appConfigFile.empty()) appConfigFile = ShippedAppConfigFile();
  std::string appConfigText;
  if (!appConfigFile.empty() && !ReadFile(appConfigFile, appConfigText)) {
    return Fail(2, "cannot read " + appConfigFile);
  }
  std::string warning;
  std::vector<std::string> patterns = ConfigPathPatterns(appConfigText, warning);
  if (!warning.empty()) std::fprintf(stderr, "ringfall-devserver: warning: %s\n", warning.c_str());

  // Game routes and admin routes on listeners of their own, each with its
  // own workers: slow clients and delay faults on the game's port never
  // hold up an admin request on the admin port (which answers nothing else).
  httplib::SSLServer server(certs.serverCert.string().c_str(), certs.serverKey.string().c_str());
  httplib::SSLServer admin(certs.serverCert.string().c_str(), certs.serverKey.string().c_str());
  if (!server.is_valid() || !admin.is_valid()) return Fail(1, "the TLS certificate or key cannot be used");
  for (httplib::SSLServer* s : {&server, &admin}) {
    // Address reuse for quick restarts, but not port sharing: a second server
    // on a taken port must fail rather than split the traffic.
    s->set_socket_options([](int sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Per-read and idle limits: a client that stops sending is dropped.
    s->set_keep_alive_timeout(1);
    s->set_read_timeout(5);
    s->set_write_timeout(5);
    // Routes cap their bodies lower (413); nothing reads past this.
    s->set_payload_max_length(kMaxOtherBodyBytes);
    AnswerHandlerFailures(*s, "[devserver]");
  }
  // The game's port: connections still being read give way to those waiting.
  ConnectionGuard::Install(server, GuardLimits{.workers = kGameWorkers});
  admin.new_task_queue = [] { return new httplib::ThreadPool(kAdminWorkers); };
  admin.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/admin" || req.path.rfind("/admin/", 0) == 0) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 404;
    res.set_content(R"({"error":"the admin port serves /admin/ routes only"})", "application/json");
    return httplib::Server::HandlerResponse::Handled;
  });

  const int port = BindLoopback(server, options.port);
  if (port <= 0) return Fail(1, "cannot bind to 127.0.0.1" + PortText(options.port));
  const int adminPort = BindLoopback(admin, options.adminPort);
  if (adminPort <= 0) return Fail(1, "cannot bind the admin port on 127.0.0.1" + PortText(options.adminPort));

  std::atomic<bool> stopping{false};
  ServerContext ctx{store,    &faults,        "https://127.0.0.1:" + std::to_string(port), std::move(patterns),
                    stopping, options.verbose};
  ctx.databasePath = (dataDir / "devserver.sqlite").string();
  ctx.maxDatabaseBytes = options.maxDatabaseMb * 1024 * 1024;
  InstallRoutes(server, ctx);
  InstallRoutes(admin, ctx);

  std::atomic<bool> done{false};
  std::thread signalThread([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    stopping = true;
    // stop() does nothing before the accept loop runs, so repeat it until
    // the loop has ended.
    while (!done) {
      server.stop();
      admin.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  std::atomic<bool> adminDone{false};
  std::thread adminThread([&] {
    admin.listen_after_bind();
    adminDone = true;
  });

  std::printf("listening on %s, CA: %s\n", ctx.baseUrl.c_str(), AbsolutePath(certs.caCert).c_str());
  std::printf("admin routes also on https://127.0.0.1:%d (admin only, own workers)\n", adminPort);
  std::fflush(stdout);
  const bool listened = server.listen_after_bind();
  // As above: stop() is lost on a listener whose loop has not begun.
  while (!adminDone) {
    admin.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  adminThread.join();
  done = true;
  if (!stopping.exchange(true)) pthread_kill(signalThread.native_handle(), SIGTERM);  // wake the waiter
  signalThread.join();
  database.Close();
  std::fprintf(stderr, "ringfall-devserver: stopped\n");
  return listened ? 0 : 1;
}
