// The whole program, headless with the bot, against the real dev server and
// against ringfall-server on PostgreSQL, with cash rewards on: packets are earned on long falls, opened (after the
// simulated rewarded video once the balance allows) and withdrawn, and the
// server's database, the balance shown and the balance stored agree. A run
// killed right after an open shows the server's balance on restart. The
// run's log carries no personal data, device id or key.
//
// Each run of the program is this test program started again for
// ProgramChild.RunsTheProgram with the command line in the environment, so
// it starts as fresh as the real program does.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/program.h"
#include "engine/net/http_client.h"
#include "engine/storage/player_prefs.h"
#include "server_kinds.h"
#include "support/dev_server.h"

extern char** environ;

namespace {

using engine::HttpClient;
using nlohmann::json;

constexpr const char* kArgsEnv = "RINGFALL_PROGRAM_ARGS";

// The child: the program's main, headless, with the command line from the
// environment (one argument per line).
TEST(ProgramChild, RunsTheProgram) {
  const char* text = std::getenv(kArgsEnv);
  if (!text) GTEST_SKIP() << "started by the cash autoplay tests";
  std::vector<std::string> args;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  const ringfall::app::CliResult cli = ringfall::app::ParseCommandLine(args);
  if (!cli.options) {
    std::fprintf(stderr, "%s\n", cli.message.c_str());
    _exit(2);
  }
  const int code = ringfall::app::RunProgram(*cli.options);
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

// A running program: stdout goes to a file, stderr (the log) comes through a pipe.
class Program {
 public:
  Program(const std::vector<std::string>& args, const std::string& stdoutFile) {
    std::string joined;
    for (const std::string& a : args) joined += a + "\n";
    // The environment is built before the fork: the child only execs.
    std::vector<std::string> env{std::string(kArgsEnv) + "=" + joined};
    for (char** e = environ; *e; ++e) {
      if (std::string(*e).rfind(std::string(kArgsEnv) + "=", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=ProgramChild.RunsTheProgram";
    char* argv[] = {self.data(), filter.data(), nullptr};
    int fds[2];
    if (pipe(fds) != 0) return;
    const int out = open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out, 1);
      dup2(fds[1], 2);
      close(fds[0]);
      execve(self.c_str(), argv, envp.data());
      _exit(127);
    }
    close(out);
    close(fds[1]);
    errFd_ = fds[0];
  }
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (errFd_ >= 0) close(errFd_);
  }

  // The next log line; false at the end of the log or after `limitMs`.
  bool NextLine(std::string& line, int limitMs = 60000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    line.clear();
    while (errFd_ >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
      if (left <= 0) return false;
      pollfd p{errFd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char c = 0;
      const ssize_t n = read(errFd_, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      if (c == '\n') {
        log += line + "\n";
        return true;
      }
      line += c;
    }
    return false;
  }
  // Reads the log to its end and waits; the exit code (128 + signal when killed).
  int Wait() {
    std::string line;
    while (NextLine(line)) {
    }
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int Kill() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGKILL);
    return Wait();
  }

  std::string log;  // every log line read so far

 private:
  pid_t pid_ = -1;
  int errFd_ = -1;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "red packets: earned E, opened O, withdrawals W, balance shown B元"
struct CashSummary {
  bool found = false;
  int earned = 0;
  int opened = 0;
  int withdrawals = 0;
  double shown = -1.0;
};

CashSummary ParseSummary(const std::string& out) {
  static const std::regex line(
      R"(red packets: earned (\d+), opened (\d+), withdrawals (\d+), balance shown ([0-9.]+)元)");
  std::smatch m;
  CashSummary s;
  if (!std::regex_search(out, m, line)) return s;
  s.found = true;
  s.earned = std::stoi(m[1]);
  s.opened = std::stoi(m[2]);
  s.withdrawals = std::stoi(m[3]);
  s.shown = std::stod(m[4]);
  return s;
}

// Every text under a key that names a key or a secret, anywhere in `doc`.
void CollectKeys(const json& doc, std::vector<std::string>& out) {
  if (doc.is_object()) {
    for (const auto& item : doc.items()) {
      std::string name = item.key();
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const bool secretName = name.find("key") != std::string::npos || name.find("secret") != std::string::npos;
      if (secretName && item.value().is_string() && item.value().get<std::string>().size() >= 6) {
        out.push_back(item.value().get<std::string>());
      }
      CollectKeys(item.value(), out);
    }
  } else if (doc.is_array()) {
    for (const auto& v : doc) CollectKeys(v, out);
  }
}

template <typename Kind>
class CashAutoplay : public ::testing::Test {
 protected:
  void SetUp() override {
    RINGFALL_START_SERVER(Kind, server);
    HttpClient::SetDefaultCaFile(server.caFile);
    profileDir = server.dataDir + "/profile";
  }
  void TearDown() override { HttpClient::SetDefaultCaFile(""); }

  void SetRules(const std::string& rules) {
    ASSERT_EQ(HttpClient::Perform(server.Post("/admin/redpacket/rules", rules)).status, 200);
  }
  json Players() {
    return json::parse(HttpClient::Perform(server.Get("/admin/redpacket/players")).body, nullptr, false);
  }
  std::vector<std::string> Args(int levels) const {
    return {"--headless",    "--autoplay", "--levels", std::to_string(levels), "--seed",    "5",
            "--profile-dir", profileDir,   "--server", server.baseUrl,         "--ca-file", server.caFile,
            "--verbose"};
  }
  // The player id and balance the program stored in its profile.
  std::pair<std::string, float> Stored() const {
    engine::PlayerPrefs::Open(profileDir + "/prefs.sqlite");
    const std::string id = engine::PlayerPrefs::GetString("PlayerId");
    const float money = engine::PlayerPrefs::GetFloat(id + "PlayerMoney");
    engine::PlayerPrefs::Close();
    return {id, money};
  }
  std::string StoredText(const std::string& key) const {
    engine::PlayerPrefs::Open(profileDir + "/prefs.sqlite");
    const std::string value = engine::PlayerPrefs::GetString(key);
    engine::PlayerPrefs::Close();
    return value;
  }

  typename Kind::Server server;
  std::string profileDir;
};
TYPED_TEST_SUITE(CashAutoplay, devtest::ServerKinds, devtest::ServerKindNames);

TYPED_TEST(CashAutoplay, EarnsOpensAndWithdrawsWithTheServerInAgreement) {
  // Two packets make more than the withdrawal amount of 30.
  this->SetRules(R"({"packetMinCents":1550,"packetMaxCents":1550})");
  const std::string outFile = this->server.dataDir + "/run.out";
  Program program(this->Args(10), outFile);
  ASSERT_EQ(program.Wait(), 0) << program.log.substr(program.log.size() > 4000 ? program.log.size() - 4000 : 0);
  const std::string out = ReadFile(outFile);
  EXPECT_NE(out.find("levels won: "), std::string::npos) << out;
  const CashSummary cash = ParseSummary(out);
  ASSERT_TRUE(cash.found) << out;

  EXPECT_GE(cash.earned, 2);
  EXPECT_GE(cash.opened, 2);
  EXPECT_GE(cash.withdrawals, 1);
  const json players = this->Players();
  ASSERT_TRUE(players.is_array());
  ASSERT_EQ(players.size(), 1u);
  const json& player = players[0];
  EXPECT_EQ(player["packets"].template get<int>(), cash.earned);
  EXPECT_EQ(player["withdrawals"].template get<int>(), cash.withdrawals);
  EXPECT_DOUBLE_EQ(player["balance"].template get<double>(), cash.shown);
  const auto [id, money] = this->Stored();
  EXPECT_EQ(id, std::to_string(player["id"].template get<int>()));
  EXPECT_FLOAT_EQ(money, static_cast<float>(player["balance"].template get<double>()));

  // The log: the withdrawal was sent, and nothing personal or secret is in it.
  ASSERT_NE(program.log.find("向服务器发送cash/trigger/v2"), std::string::npos);
  std::vector<std::string> secrets{"测试玩家", "player@example.com", "13800000000",
                                   player["udid"].template get<std::string>(),
                                   this->StoredText("deviceUniqueIdentifier")};
  const json served = json::parse(HttpClient::Perform(this->server.Get("/config/en/1.0.0")).body, nullptr, false);
  CollectKeys(served, secrets);
  CollectKeys(json::parse(ReadFile(std::string(RINGFALL_TEST_DIR) + "/../../assets/Resources/Configs/AppConfig.json"),
                          nullptr, false),
              secrets);
  EXPECT_GE(secrets.size(), 8u);  // the config and the app settings name keys
  for (const std::string& secret : secrets) {
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(program.log.find(secret), std::string::npos) << "the log shows " << secret;
  }
}

TYPED_TEST(CashAutoplay, AProgramKilledRightAfterAnOpenShowsTheServersBalanceOnRestart) {
  this->SetRules(R"({"packetMinCents":123,"packetMaxCents":123})");
  {
    Program program(this->Args(50), this->server.dataDir + "/killed.out");
    std::string line;
    bool opened = false;
    while (!opened && program.NextLine(line)) {
      opened = line.find("收到服务器消息{") != std::string::npos && line.find("\"redMoney\":1.23") != std::string::npos;
    }
    ASSERT_TRUE(opened) << program.log.substr(program.log.size() > 4000 ? program.log.size() - 4000 : 0);
    EXPECT_EQ(program.Kill(), 128 + SIGKILL);
  }
  json players = this->Players();
  ASSERT_EQ(players.size(), 1u);
  const double atKill = players[0]["balance"].template get<double>();
  EXPECT_GE(atKill, 1.23);

  // No more packets: the restarted run only logs in and plays.
  this->SetRules(R"({"grantEveryAsks":1000000})");
  const std::string outFile = this->server.dataDir + "/restart.out";
  Program restarted(this->Args(1), outFile);
  ASSERT_EQ(restarted.Wait(), 0);
  const CashSummary cash = ParseSummary(ReadFile(outFile));
  ASSERT_TRUE(cash.found) << ReadFile(outFile);
  players = this->Players();
  ASSERT_EQ(players.size(), 1u);  // the same device id, the same player
  EXPECT_DOUBLE_EQ(players[0]["balance"].template get<double>(), atKill);
  EXPECT_DOUBLE_EQ(cash.shown, atKill);
  EXPECT_FLOAT_EQ(this->Stored().second, static_cast<float>(atKill));
}

}  // namespace
