#pragma once
// A throwaway PostgreSQL cluster (tools/pg_cluster.sh, one per test program,
// started on first use and shut down at exit) and the real ringfall-server
// run against it as a child process, with a fresh test certificate and an
// admin token.

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/net/http_client.h"

namespace devtest {

class PgCluster {
 public:
  // The shared cluster; `available()` false (with `reason()`) when
  // PostgreSQL or the production server is not installed.
  static PgCluster& Shared();

  bool available() const { return !uri_.empty(); }
  const std::string& reason() const { return reason_; }
  const std::string& uri() const { return uri_; }  // the "ringfall" database
  // A new empty database; its URI.
  std::string NewDatabase();
  // The rows of one statement on database `name` (the last part of its
  // URI), each row's fields; false in `ok` when psql refused it.
  std::vector<std::vector<std::string>> Query(const std::string& uri, const std::string& sql, bool* ok = nullptr);
  // Everything database `uri` holds, as pg_dump writes it.
  std::string Dump(const std::string& uri);
  // The single value of a one-row, one-column query ("" when there is none).
  std::string Value(const std::string& uri, const std::string& sql);
  // Runs the cluster script with `command` (stop, kill, start, restart); true on success.
  bool Control(const std::string& command);

  ~PgCluster();

 private:
  PgCluster();
  std::string dir_;
  std::string uri_;
  std::string reason_;
  int databases_ = 0;
};

class ProductionServer {
 public:
  ProductionServer() = default;
  ~ProductionServer();
  ProductionServer(const ProductionServer&) = delete;
  ProductionServer& operator=(const ProductionServer&) = delete;

  // Starts ringfall-server on `databaseUri` over HTTPS with `args` added;
  // true once it printed its ready line. `withToken` gives it an admin token.
  bool Start(const std::string& databaseUri, const std::vector<std::string>& args = {}, bool withToken = true);
  // SIGTERM, then waits; the exit code.
  int Stop();
  // SIGKILL.
  void Kill();

  // Runs the program to its end with these arguments (for bad command
  // lines); the exit code, and what it printed in `output`.
  static int RunToExit(const std::vector<std::string>& args, std::string& output);

  // Requests with the admin token (harmless on the game routes).
  engine::HttpRequest Get(const std::string& path) const;
  engine::HttpRequest Post(const std::string& path, const std::string& body) const;
  // The same, to the admin port when the server has one.
  engine::HttpRequest AdminGet(const std::string& path) const;
  engine::HttpRequest AdminPost(const std::string& path, const std::string& body) const;

  std::string readyLine;
  std::string errors;    // what it wrote to stderr until it was ready
  std::string baseUrl;   // https://127.0.0.1:PORT
  std::string adminUrl;  // empty unless --admin-port was given
  std::string caFile;
  std::string dataDir;
  std::string token;
  std::string databaseUri;
  pid_t pid = -1;
};

}  // namespace devtest
