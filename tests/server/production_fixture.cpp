/*
 * Starts a private PostgreSQL cluster through a shell script and runs the server program against
 * it as a child process. The cluster is created on first use, and SQL goes through the same
 * script, whose exit code and text output are read back. A server's Start writes certificates and
 * a token into a data folder, spawns the program and reads its ready line to learn the addresses;
 * the request builders need those, so they come after it. Stop and Kill reap the child and clear
 * pid, which makes a second stop or the destructor harmless.
 */
#include "production_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "cert_maker.h"
#include "support/dev_server.h"
#include "support/temp_dir.h"

extern char** environ;

namespace devtest {
namespace {

// Runs a shell command; its stdout and exit code.
int Shell(const std::string& command, std::string& out) {
  out.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  // A process ended by a signal has no exit code and gives -1, the same as a pipe that did not
  // open.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Closes the quote, adds an escaped one and opens it again: a'b becomes 'a'\''b', which the shell
// reads as one word.
std::string Quoted(const std::string& text) { return "'" + std::regex_replace(text, std::regex("'"), "'\\''") + "'"; }

std::string Script() { return RINGFALL_PG_CLUSTER_SCRIPT; }

}  // namespace

PgCluster& PgCluster::Shared() {
  static PgCluster cluster;
  return cluster;
}

// Failure is recorded, not thrown: the early returns leave uri_ empty, which is what available()
// tests, and put the cause in reason_.
PgCluster::PgCluster() {
  if (!std::filesystem::exists(RINGFALL_PRODUCTION_SERVER)) {
    reason_ = "ringfall-server was not built (libpqxx-dev missing)";
    return;
  }
  dir_ = ringfall::test_support::MakeTempDir("pgcluster");
  std::string out;
  int code = Shell("RINGFALL_PG_FSYNC=off " + Quoted(Script()) + " start " + Quoted(dir_) + " 2>&1", out);
  if (code != 0 && out.find("cannot reach") != std::string::npos) {
    // A temporary folder closed to the database's own user: /tmp is open to all.
    std::filesystem::remove_all(dir_);
    char pattern[] = "/tmp/pgcluster-XXXXXX";
    dir_ = mkdtemp(pattern) ? pattern : "";
    code = Shell("RINGFALL_PG_FSYNC=off " + Quoted(Script()) + " start " + Quoted(dir_) + " 2>&1", out);
  }
  if (code == 3) {
    reason_ = "PostgreSQL is not installed: " + out;
    return;
  }
  std::smatch m;
  static const std::regex kUri(R"((postgresql://\S+))");
  if (code != 0 || !std::regex_search(out, m, kUri)) {
    reason_ = "the PostgreSQL cluster did not start: " + out;
    return;
  }
  uri_ = m[1];
}

PgCluster::~PgCluster() {
  if (dir_.empty()) return;
  std::string out;
  Shell(Quoted(Script()) + " kill " + Quoted(dir_) + " 2>&1", out);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

// CREATE DATABASE is sent through the postgres database. The counter keeps names apart within the
// cluster: the first call yields test_1 and a URI ending in /test_1; a refusal yields an empty
// string.
std::string PgCluster::NewDatabase() {
  const std::string name = "test_" + std::to_string(++databases_);
  const std::string admin = std::regex_replace(uri_, std::regex("/ringfall$"), "/postgres");
  bool ok = false;
  Query(admin, "CREATE DATABASE " + name, &ok);
  return ok ? std::regex_replace(uri_, std::regex("/ringfall$"), "/" + name) : std::string();
}

std::vector<std::vector<std::string>> PgCluster::Query(const std::string& uri, const std::string& sql, bool* ok) {
  const std::string database = uri.substr(uri.rfind('/') + 1);
  std::string out;
  // No 2>&1 here, unlike in Control: error messages would be split into rows.
  const int code = Shell(Quoted(Script()) + " sql " + Quoted(dir_) + " " + Quoted(database) + " " + Quoted(sql), out);
  if (ok) *ok = code == 0;
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Cuts at the bars and keeps empty fields: 7||x gives 7, an empty string and x. The piece
    // after the last bar is added behind the loop, so a line has at least one field.
    for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
      fields.push_back(line.substr(start, bar - start));
    }
    fields.push_back(line.substr(start));
    rows.push_back(std::move(fields));
  }
  return rows;
}

std::string PgCluster::Dump(const std::string& uri) {
  std::string out;
  Shell(Quoted(Script()) + " dump " + Quoted(dir_) + " " + Quoted(uri.substr(uri.rfind('/') + 1)), out);
  return out;
}

std::string PgCluster::Value(const std::string& uri, const std::string& sql) {
  const auto rows = Query(uri, sql);
  return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

bool PgCluster::Control(const std::string& command) {
  std::string out;
  return Shell(Quoted(Script()) + " " + command + " " + Quoted(dir_) + " 2>&1", out) == 0;
}

ProductionServer::~ProductionServer() {
  // The child goes first, as its key and token files lie in the folder removed next.
  Stop();
  if (!dataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
}

bool ProductionServer::Start(const std::string& databaseUri, const std::vector<std::string>& args, bool withToken) {
  if (dataDir.empty()) dataDir = ringfall::test_support::MakeTempDir("prodserver");
  this->databaseUri = databaseUri;
  devserver::CertFiles certs;
  std::string error;
  if (!devserver::MakeTestCertificates(dataDir, certs, error)) {
    errors = error;
    return false;
  }
  caFile = certs.caCert.string();
  std::vector<std::string> all{RINGFALL_PRODUCTION_SERVER,
                               "--db",
                               databaseUri,
                               "--cert",
                               certs.serverCert.string(),
                               "--key",
                               certs.serverKey.string(),
                               "--settings-cache-ms",
                               "0"};
  if (withToken) {
    token = "test-admin-token-" + std::to_string(getpid());
    // The temporary stream closes at the end of this statement, so the token is written out before
    // the child opens the file.
    std::ofstream(dataDir + "/token") << token << "\n";
    all.insert(all.end(), {"--admin-token-file", dataDir + "/token"});
  }
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, which must not change until the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2], err[2];
  // Close-on-exec keeps the raw pipe ends out of the child and of others spawned later; dup2
  // clears the flag on 1 and 2. A stray copy of a write end would hide the end of file.
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  if (pipe2(err, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copies closed, the child's exit shows as end of file, and the loop below
  // breaks off instead of waiting out its 20 seconds.
  close(out[1]);
  close(err[1]);

  // The ready line on stdout; stderr is read meanwhile so it cannot fill up.
  std::string line;
  bool ready = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (pid > 0 && !ready && std::chrono::steady_clock::now() < until) {
    pollfd p[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    if (poll(p, 2, 100) <= 0) continue;
    char c = 0;
    if (p[1].revents & POLLIN) {
      char buffer[512];
      const ssize_t n = read(err[0], buffer, sizeof buffer);
      if (n > 0) errors.append(buffer, static_cast<size_t>(n));
    }
    if (p[0].revents & (POLLIN | POLLHUP)) {
      if (read(out[0], &c, 1) != 1) break;
      if (c == '\n') ready = true;
      else line += c;
    }
  }
  close(out[0]);
  close(err[0]);  // later output goes nowhere; the server ignores SIGPIPE
  readyLine = line;
  static const std::regex kReady(
      R"(^listening on (https://127\.0\.0\.1:\d+)(, admin on (https://127\.0\.0\.1:\d+))?$)");
  std::smatch m;
  if (!ready || !std::regex_match(readyLine, m, kReady)) {
    Stop();
    return false;
  }
  baseUrl = m[1];
  // Group 3 is unmatched without an admin port and then reads as an empty string, which the Admin
  // builders take as no separate port.
  adminUrl = m[3];
  return true;
}

// Polls every 5 ms for up to 10 s, then kills. An exit gives its code, an end by signal gives 128
// plus the number (SIGKILL, 9, gives 137), and a forced kill or nothing to stop gives -1.
int ProductionServer::Stop() {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int code = -1;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (r < 0 || std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Once reaped, the number may belong to another process, so it must not be signalled again.
  pid = -1;
  return code;
}

void ProductionServer::Kill() {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// timeout ends a server that accepted its arguments and kept running; the exit code is then 124,
// distinct from the 2 the tests expect of a refusal.
int ProductionServer::RunToExit(const std::vector<std::string>& args, std::string& output) {
  std::string command = "timeout 10 " + Quoted(RINGFALL_PRODUCTION_SERVER);
  for (const std::string& a : args) command += " " + Quoted(a);
  return Shell(command + " 2>&1", output);
}

engine::HttpRequest ProductionServer::Get(const std::string& path) const {
  engine::HttpRequest r;
  r.url = baseUrl + path;
  r.caFile = caFile;
  r.connectTimeout = std::chrono::milliseconds(5000);
  r.totalTimeout = std::chrono::milliseconds(10000);
  if (!token.empty()) r.SetHeader("Authorization", "Bearer " + token);
  return r;
}

engine::HttpRequest ProductionServer::Post(const std::string& path, const std::string& body) const {
  engine::HttpRequest r = Get(path);
  r.method = "POST";
  r.body = body;
  return r;
}

// Swaps the address after Get has filled in the rest, so token, CA and limits are the same on
// either port.
engine::HttpRequest ProductionServer::AdminGet(const std::string& path) const {
  engine::HttpRequest r = Get(path);
  if (!adminUrl.empty()) r.url = adminUrl + path;
  return r;
}

engine::HttpRequest ProductionServer::AdminPost(const std::string& path, const std::string& body) const {
  engine::HttpRequest r = Post(path, body);
  if (!adminUrl.empty()) r.url = adminUrl + path;
  return r;
}

}  // namespace devtest
