#pragma once
// The real ringfall-devserver as a child process of a test: a fresh data
// folder, any free port, the "listening on ..." line read back for the
// address and the CA file, stopped with SIGTERM.

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/net/http_client.h"

namespace ringfall::test_support {

// A loopback port that nothing listens on right now.
int UnusedPort();

class DevServer {
 public:
  DevServer() = default;
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Starts the server with --data-dir (a fresh folder unless given) and
  // `args`; true once it printed its ready line.
  bool Start(const std::vector<std::string>& args = {}, const std::string& dataDir = "");
  // SIGTERM, then waits; the exit code (128 + signal when killed, -1 when it
  // had to be killed after 10 s).
  int Stop();

  // Runs the program to its end with these arguments (for bad command lines);
  // the exit code, and its stderr in `errors`.
  static int RunToExit(const std::vector<std::string>& args, std::string* errors = nullptr);

  std::string Url(const std::string& path) const { return baseUrl + path; }
  engine::HttpRequest Get(const std::string& path) const;
  engine::HttpRequest Post(const std::string& path, const std::string& body) const;
  // Replaces the injected faults; true when the server took them.
  bool SetFaults(const std::string& json) const;

  std::string readyLine;
  std::string baseUrl;  // https://127.0.0.1:PORT
  std::string caFile;
  std::string dataDir;
  int port = 0;
  pid_t pid = -1;

 private:
  bool ownsDataDir_ = false;
};

}  // namespace ringfall::test_support
