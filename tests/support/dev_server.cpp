/*
 * Runs the dev server program as a child process and talks to it over pipes, signals and HTTPS.
 * Start spawns it, waits for its ready line and takes the address and CA file from that line; the
 * request helpers depend on those values, so they are of use only after a successful Start. Stop
 * and the destructor end the process and clean up, while RunToExit handles a run that is expected
 * to finish by itself.
 */
#include "support/dev_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "support/temp_dir.h"

extern char** environ;

// The test build gives the program's path to this library.
#ifndef RINGFALL_DEVSERVER
#define RINGFALL_DEVSERVER ""
#endif

namespace ringfall::test_support {
namespace {

// Reads one line from `fd`, giving up after `limitMs`.
bool ReadLine(int fd, int limitMs, std::string& line) {
  // One deadline covers the whole line, so a program that trickles out bytes cannot extend the
  // wait.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  line.clear();
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A time-out or an interrupted poll goes back to the deadline check, which decides whether to
    // give up.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    // End of file before a newline means the child closed its output. What it had printed so far
    // stays in the line for the caller to report.
    if (n <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
}

// Returns -1 when the program cannot be started. A negative descriptor leaves that stream shared
// with the test; otherwise it is duplicated onto 1 or 2, and the copy stays open in the child
// although the pipe itself is close-on-exec.
pid_t Spawn(const std::vector<std::string>& args, int stdoutFd, int stderrFd) {
  std::vector<std::string> all{RINGFALL_DEVSERVER};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers go into the strings of the list above, which must not change until the spawn is
  // done.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  if (stderrFd >= 0) posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WaitExit(pid_t pid, int limitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // An exit with code 3 gives 3; death by SIGTERM, signal 15, gives 143.
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      // Waits again after the kill so that no zombie process is left behind.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

int UnusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname then reads back. The result stays 0
  // if either call fails.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

DevServer::~DevServer() {
  // The server must be gone before its folder is removed, or it could still be writing there. A
  // folder supplied by the caller is kept.
  Stop();
  if (ownsDataDir_ && !dataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
}

bool DevServer::Start(const std::vector<std::string>& args, const std::string& dir) {
  if (dir.empty()) {
    dataDir = MakeTempDir("devserver");
    ownsDataDir_ = true;
    if (dataDir.empty()) return false;
  } else {
    dataDir = dir;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<std::string> all{"--data-dir", dataDir};
  all.insert(all.end(), args.begin(), args.end());
  pid = Spawn(all, fds[1], -1);
  // The parent's copy of the write end must be closed, or a child that dies early would never show
  // up as end of file and the read would last the full 15 s.
  close(fds[1]);
  const bool ready = pid > 0 && ReadLine(fds[0], 15000, readyLine);
  close(fds[0]);
  if (!ready) {
    Stop();
    return false;
  }
  static const std::regex kReady(R"(^listening on (https://127\.0\.0\.1:(\d+)), CA: (.+)$)");
  std::smatch m;
  if (!std::regex_match(readyLine, m, kReady)) return false;
  baseUrl = m[1];
  port = std::stoi(m[2]);
  caFile = m[3];
  return true;
}

int DevServer::Stop() {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  const int code = WaitExit(pid, 10000);
  // Makes a second Stop return -1 at once instead of signalling a process id that may have been
  // reused.
  pid = -1;
  return code;
}

int DevServer::RunToExit(const std::vector<std::string>& args, std::string* errors) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t child = Spawn(args, -1, fds[1]);
  close(fds[1]);
  // Read its stderr to the end, but give up on a program that does not exit.
  std::string text;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (child > 0 && std::chrono::steady_clock::now() < until) {
    pollfd p{fds[0], POLLIN, 0};
    // Short polls of 50 ms let the loop notice its 10 s deadline even when the child prints
    // nothing.
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (errors) *errors = text;
  // The exit gets its own 10 s limit, so the whole call can take about 20 s.
  return child > 0 ? WaitExit(child, 10000) : -1;
}

engine::HttpRequest DevServer::Get(const std::string& path) const {
  engine::HttpRequest r;
  r.url = Url(path);
  r.caFile = caFile;
  r.connectTimeout = std::chrono::milliseconds(5000);
  r.totalTimeout = std::chrono::milliseconds(10000);
  return r;
}

engine::HttpRequest DevServer::Post(const std::string& path, const std::string& body) const {
  engine::HttpRequest r = Get(path);
  r.method = "POST";
  r.body = body;
  return r;
}

bool DevServer::SetFaults(const std::string& json) const {
  return engine::HttpClient::Perform(Post("/admin/faults", json)).status == 200;
}

}  // namespace ringfall::test_support
