/*
 * Runs the server program as a child process and learns its address and CA file from the first
 * line it prints. Start has to succeed before SetFaults, which posts to that address and checks
 * the certificate against that CA. A positive pid_ marks a child that still has to be stopped, and
 * Stop resets it, so stopping twice is harmless. The destructor ends the child before it deletes
 * the data folder the child works in.
 */
#include "devserver_child_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"

extern char** environ;

// Only the test programs that start the server are given its path.
#ifndef RINGFALL_DEVSERVER
#define RINGFALL_DEVSERVER ""
#endif

namespace configtest {
namespace {

bool ReadLine(int fd, int limitMs, std::string& line) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  line.clear();
  for (;;) {
    // The time left is worked out anew on each pass, so slow output or an interrupted poll cannot
    // extend the limit.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char c = 0;
    // End of input means the child closed its output or exited, so a failed start is noticed
    // without waiting out the limit.
    if (read(fd, &c, 1) <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
}

}  // namespace

DevServerChild::~DevServerChild() {
  Stop();
  if (!dataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

bool DevServerChild::Start() {
  if (std::string(RINGFALL_DEVSERVER).empty()) return false;
  std::string pattern = (std::filesystem::temp_directory_path() / "ringfall-config-server-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  dataDir_ = pattern;
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the child. The copy made onto descriptor 1 does not
  // inherit the flag and stays open as its standard output.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<std::string> args{RINGFALL_DEVSERVER, "--data-dir", dataDir_, "--port", "0"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, reading would never report end of input.
  close(fds[1]);
  std::string line;
  const bool ready = pid_ > 0 && ReadLine(fds[0], 15000, line);
  close(fds[0]);
  static const std::regex kReady(R"(^listening on (https://127\.0\.0\.1:\d+), CA: (.+)$)");
  std::smatch m;
  if (!ready || !std::regex_match(line, m, kReady)) {
    Stop();
    return false;
  }
  baseUrl = m[1];
  caFile = m[2];
  return true;
}

void DevServerChild::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  // Polls for up to 10 s so the child can shut down by itself, then kills it. Either way waitpid
  // collects it and no zombie remains.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_ = -1;
}

bool DevServerChild::SetFaults(const std::string& json) const {
  engine::HttpRequest request;
  request.url = baseUrl + "/admin/faults";
  request.method = "POST";
  request.body = json;
  request.caFile = caFile;
  return engine::HttpClient::Perform(request).status == 200;
}

}  // namespace configtest
