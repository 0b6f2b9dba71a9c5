// The dev server under clients that misbehave: slow connections and delay
// faults on the game's port leave the admin port answering, bodies past a
// route's cap are refused, a storage quota stops writes, and one read of the
// reports is bounded.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "devserver_fixture.h"
#include "engine/net/http_client.h"

namespace {

using devtest::DevServer;
using engine::HttpClient;

// A framed event report (long frame) whose payload is about `bytes` long.
std::string EventBody(size_t bytes) {
  const std::string payload =
      R"({"eventName":"big","userInfo":{},"parameters":{"p":")" + std::string(bytes, 'x') + R"("}})";
  const uint32_t n = static_cast<uint32_t>(payload.size() + 8);
  std::string body(2, '\0');
  for (int shift : {24, 16, 8, 0}) body += static_cast<char>((n >> shift) & 0xff);
  return body + payload + std::string(2, '\0');
}

// The server's memory bound; a sanitizer build's shadow memory comes on top.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kRssLimitMiB = 400;
#else
constexpr int kRssLimitMiB = 100;
#endif

int RssMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoi(line.substr(6)) / 1024;
  }
  return -1;
}

class DevServerLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    adminPort_ = devtest::UnusedPort();
    ASSERT_TRUE(server_.Start({"--admin-port", std::to_string(adminPort_), "--max-db-mb", "2"}));
  }
  engine::HttpRequest Admin(const std::string& path, int timeoutMs) const {
    engine::HttpRequest r = server_.Get(path);
    r.url = "https://127.0.0.1:" + std::to_string(adminPort_) + path;
    r.connectTimeout = std::chrono::milliseconds(timeoutMs);
    r.totalTimeout = std::chrono::milliseconds(timeoutMs);
    return r;
  }
  DevServer server_;
  int adminPort_ = 0;
};

TEST_F(DevServerLimits, SlowClientsAndDelayFaultsLeaveTheAdminPortAnswering) {
  // Delay faults on every game route hold the game's workers...
  ASSERT_TRUE(server_.SetFaults(R"({"*":{"delayMs":2500}})"));
  std::vector<std::shared_ptr<engine::HttpCall>> delayed;
  for (int i = 0; i < 14; ++i) {
    engine::HttpRequest r = server_.Get("/config/en/1.0.0");
    r.totalTimeout = std::chrono::milliseconds(5000);
    delayed.push_back(HttpClient::Start(r));
  }
  // ...and 20 clients that connect and never finish a request hold more.
  std::vector<int> slow;
  for (int i = 0; i < 20; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server_.port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(write(fd, "\x16", 1), 1);  // the first byte of a TLS hello, then nothing
    slow.push_back(fd);
  }
  // The admin port still answers, within a second, and can clear the faults.
  const engine::HttpResponse stats = HttpClient::Perform(Admin("/admin/stats", 1000));
  EXPECT_EQ(stats.status, 200) << stats.errorText;
  engine::HttpRequest clear = Admin("/admin/faults", 1000);
  clear.method = "POST";
  clear.body = "{}";
  EXPECT_EQ(HttpClient::Perform(clear).status, 200);
  // It serves admin routes only.
  EXPECT_EQ(HttpClient::Perform(Admin("/config/en/1.0.0", 1000)).status, 404);
  for (int fd : slow) close(fd);
  for (auto& call : delayed) {
    while (!call->done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST_F(DevServerLimits, BodiesPastTheirRoutesCapAre413AndAQuotaStopsWritesWith507) {
  const struct {
    const char* path;
    std::string body;
    int status;
  } cases[] = {
      {"/event", EventBody(60 * 1024), 200},
      {"/event", EventBody(65 * 1024), 413},
      {"/MusicError", EventBody(65 * 1024), 413},
      {"/redpacket/login", std::string(17 * 1024, ' '), 413},
      {"/event", EventBody(8 << 20), 413},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.body.size()));
    engine::HttpRequest r = server_.Post(c.path, c.body);
    r.SetHeader("Content-Type", "application/octet-stream");
    EXPECT_EQ(HttpClient::Perform(r).status, c.status);
  }
  // 2 MB of quota: about 35 events of 60 KiB, then 507 for every write.
  int kept = 0;
  int status = 0;
  for (int i = 0; i < 60 && status != 507; ++i) {
    engine::HttpRequest r = server_.Post("/event", EventBody(60 * 1024));
    r.SetHeader("Content-Type", "application/octet-stream");
    status = HttpClient::Perform(r).status;
    if (status == 200) ++kept;
  }
  EXPECT_EQ(status, 507);
  EXPECT_GT(kept, 20);
  EXPECT_LT(kept, 50);
  EXPECT_EQ(HttpClient::Perform(server_.Post("/redpacket/login", "{}")).status, 507);
  // A read of every report is bounded in rows and bytes, and so is the server.
  engine::HttpRequest read = Admin("/admin/events?limit=100000", 10000);
  read.maxBodyBytes = 16u << 20;
  const engine::HttpResponse list = HttpClient::Perform(read);
  ASSERT_TRUE(list.ok()) << list.errorText;
  EXPECT_LE(list.body.size(), (4u << 20) + 70 * 1024);
  EXPECT_EQ(list.body.front(), '[');
  EXPECT_EQ(list.body.back(), ']');
  EXPECT_GT(list.body.size(), 1u << 20);  // rows did come
  EXPECT_LE(RssMiB(server_.pid), kRssLimitMiB);
}

TEST(DevServerReports, AReportIdIsKeptOnce) {
  DevServer server;
  ASSERT_TRUE(server.Start());
  const struct {
    const char* path;
    const char* id;  // "" sends none
  } posts[] = {{"/event", "6f1c2a9e-0000-4000-8000-000000000001"},
               {"/event", "6f1c2a9e-0000-4000-8000-000000000001"},  // a resend
               {"/event", "6f1c2a9e-0000-4000-8000-000000000002"},
               {"/event", ""},
               {"/event", ""},
               {"/event", "not an id; DROP TABLE events"},  // ignored, kept as without one
               {"/MusicError", "6f1c2a9e-0000-4000-8000-000000000003"},
               {"/MusicError", "6f1c2a9e-0000-4000-8000-000000000003"}};
  const std::string error =
      "APPIdentifier:com.ringfall\nAppVersion:1.0\nUDID:u\nIDFA:i\nTime:t\nErrorCondition:boom\nErrorStackTrace\nat x\n";
  for (const auto& p : posts) {
    const std::string payload =
        std::string(p.path) == "/event" ? R"({"eventName":"e","userInfo":{},"parameters":{}})" : error;
    engine::HttpRequest r = server.Post(p.path, payload + std::string(4, '\0'));
    r.SetHeader("Content-Type", "application/octet-stream");
    if (*p.id) r.SetHeader("Report-Id", p.id);
    const engine::HttpResponse answer = HttpClient::Perform(r);
    EXPECT_EQ(answer.status, 200) << p.path << " " << answer.body;
  }
  const engine::HttpResponse stats = HttpClient::Perform(server.Get("/admin/stats"));
  EXPECT_NE(stats.body.find(R"("events":5)"), std::string::npos) << stats.body;
  EXPECT_NE(stats.body.find(R"("errors":1)"), std::string::npos) << stats.body;
}

}  // namespace
