// The dev server under clients that misbehave: slow connections give way on
// the game's port, slow connections and delay faults on the game's port
// leave the admin port answering, bodies past a
// route's cap are refused, a storage quota stops writes, and one read of the
// reports is bounded.

#include <errno.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "connection_guard.h"
#include "engine/net/http_client.h"
#include "support/dev_server.h"

namespace {

using engine::HttpClient;
using ringfall::test_support::DevServer;

// A framed event report (long frame) whose payload is about `bytes` long.
std::string EventBody(size_t bytes) {
  const std::string payload = R"({"eventName":"big","userInfo":{},"parameters":{"p":")" + std::string(bytes, 'x') +
                              R"("}})";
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
    adminPort_ = ringfall::test_support::UnusedPort();
    ASSERT_TRUE(server_.Start({"--admin-port", std::to_string(adminPort_), "--max-db-mb", "2"}));
  }
  engine::HttpRequest Admin(const std::string& path, int timeoutMs) const {
    engine::HttpRequest r = server_.Get(path);
    r.url = "https://127.0.0.1:" + std::to_string(adminPort_) + path;
    r.connectTimeout = std::chrono::milliseconds(timeoutMs);
    r.totalTimeout = std::chrono::milliseconds(timeoutMs);
    return r;
  }
  void ExpectANormalRequestAnsweredWithinASecond() const {
    engine::HttpRequest normal = server_.Get("/config/en/1.0.0");
    normal.connectTimeout = std::chrono::milliseconds(1000);
    normal.totalTimeout = std::chrono::milliseconds(1000);
    const auto started = std::chrono::steady_clock::now();
    const engine::HttpResponse answer = HttpClient::Perform(normal);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(answer.status, 200) << answer.errorText;
    EXPECT_LT(seconds, 1.0);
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

// A connection to the game's port that sent the start of a TLS record.
int SlowClient(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || write(fd, "\x16", 1) != 1) {
    close(fd);
    return -1;
  }
  return fd;
}

// Whether the server closed the connection: reading what it sent (a TLS
// server's session tickets) comes to the end of the stream or an error.
bool ClosedByServer(int fd) {
  char bytes[4096];
  for (;;) {
    const ssize_t n = recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
    if (n > 0) continue;
    return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
  }
}

TEST_F(DevServerLimits, SlowClientsGiveWayOnTheGamePortSoANormalRequestIsAnswered) {
  // 24 clients, more than the game port's 16 workers, each sending its TLS
  // hello a byte at a time, each byte well within the read time-out.
  std::vector<int> slow;
  for (int i = 0; i < 24; ++i) {
    const int fd = SlowClient(server_.port);
    ASSERT_GE(fd, 0);
    slow.push_back(fd);
  }
  std::atomic<bool> dripping{true};
  std::thread drip([&] {
    const char hello[] = "\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03";
    for (size_t n = 0; dripping && n + 1 < sizeof hello; ++n) {
      for (int fd : slow) (void)send(fd, hello + n, 1, MSG_NOSIGNAL);
      for (int t = 0; dripping && t < 30; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // A normal request on the game port is answered within a second, and so
  // is the admin port.
  ExpectANormalRequestAnsweredWithinASecond();
  EXPECT_EQ(HttpClient::Perform(Admin("/admin/stats", 1000)).status, 200);
  // The server closed as many of those holding its workers as there were
  // connections waiting (the normal request took the first worker freed).
  int closed = 0;
  for (int tries = 0; tries < 100 && closed < 8; ++tries) {
    closed = 0;
    for (int fd : slow) closed += ClosedByServer(fd) ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(closed, 8);
  EXPECT_LE(RssMiB(server_.pid), kRssLimitMiB);
  dripping = false;
  drip.join();
  for (int fd : slow) close(fd);
}

// A TLS connection to the game's port whose handshake is done.
struct TlsClient {
  int fd = -1;
  SSL* ssl = nullptr;
};

TEST_F(DevServerLimits, ClientsSendingTheirRequestSlowlyGiveWayToo) {
  // As many clients as the game port has workers, each through its
  // handshake and then sending its request line a byte at a time.
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  ASSERT_NE(context, nullptr);
  std::vector<TlsClient> slow;
  for (int i = 0; i < 16; ++i) {
    TlsClient client;
    client.fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server_.port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(client.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    client.ssl = SSL_new(context);
    SSL_set_fd(client.ssl, client.fd);
    ASSERT_EQ(SSL_connect(client.ssl), 1) << i;
    slow.push_back(client);
  }
  std::atomic<bool> dripping{true};
  std::thread drip([&] {
    const std::string request = "GET /config/en/1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (size_t n = 0; dripping && n < request.size(); ++n) {
      for (const TlsClient& c : slow) (void)SSL_write(c.ssl, request.data() + n, 1);
      for (int t = 0; dripping && t < 30; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ExpectANormalRequestAnsweredWithinASecond();
  dripping = false;
  drip.join();
  // The one that gave way was closed.
  int closed = 0;
  for (int tries = 0; tries < 100 && closed < 1; ++tries) {
    closed = 0;
    for (const TlsClient& c : slow) closed += ClosedByServer(c.fd) ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(closed, 1);
  for (const TlsClient& c : slow) {
    SSL_free(c.ssl);
    close(c.fd);
  }
  SSL_CTX_free(context);
}

TEST(ConnectionGuardRule, ConnectionsStillReadGiveWayOnlyWhileOthersWait) {
  const devserver::GuardLimits limits;  // 10 s to read a request, 0.5 s while others wait
  const struct {
    double seconds;
    bool waiting;
    bool shed;
  } cases[] = {{0.4, true, false},  {0.6, true, true},  {0.6, false, false}, {9.9, false, false},
               {10.1, false, true}, {10.1, true, true}, {0.0, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(devserver::ShouldShed(c.seconds, c.waiting, limits), c.shed) << c.seconds << " " << c.waiting;
  }
}

TEST_F(DevServerLimits, BodiesPastTheirRoutesCapAre413AndAQuotaStopsWritesWith507) {
  const struct {
    const char* path;
    std::string body;
    int status;
  } cases[] = {
      {"/event", EventBody(60 * 1024), 200},      {"/event", EventBody(65 * 1024), 413},
      {"/MusicError", EventBody(65 * 1024), 413}, {"/redpacket/login", std::string(17 * 1024, ' '), 413},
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
    const std::string payload = std::string(p.path) == "/event" ? R"({"eventName":"e","userInfo":{},"parameters":{}})"
                                                                : error;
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
