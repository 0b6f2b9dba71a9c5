// Which addresses the HTTP client may reach, seen on a listening socket:
// a refused request must not even connect.

#include "engine/net/network_access.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "engine/net/http_client.h"

namespace {

using engine::NetworkAccess;

// A loopback listener that counts the connections it was offered.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 8);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~Listener() { close(fd_); }
  int port() const { return port_; }
  bool Connected() const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class NetworkAccessTest : public ::testing::Test {
 protected:
  void TearDown() override { NetworkAccess::Reset(); }
};

engine::HttpResponse Get(const std::string& url) {
  engine::HttpRequest r;
  r.url = url;
  r.connectTimeout = std::chrono::milliseconds(300);
  r.totalTimeout = std::chrono::milliseconds(300);
  return engine::HttpClient::Perform(r);
}

TEST_F(NetworkAccessTest, OfflineRefusesEveryRequestBeforeConnecting) {
  Listener listener;
  NetworkAccess::SetOffline();
  for (const std::string scheme : {"https", "http"}) {
    const auto r = Get(scheme + "://127.0.0.1:" + std::to_string(listener.port()) + "/config/en/1");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.errorText.find("offline"), std::string::npos) << r.errorText;
  }
  // A name that would need a lookup is refused the same way.
  EXPECT_FALSE(Get("https://config.ringfall.example/config/en/1").ok());
  EXPECT_FALSE(listener.Connected());
  EXPECT_EQ(NetworkAccess::RefusedCount(), 3u);
}

TEST_F(NetworkAccessTest, AServerAllowsOnlyItsOwnHostAndPortOverHttps) {
  Listener server;
  Listener other;
  const std::string base = "https://127.0.0.1:" + std::to_string(server.port());
  ASSERT_TRUE(NetworkAccess::SetServer(base));
  EXPECT_FALSE(Get("http://127.0.0.1:" + std::to_string(server.port()) + "/x").ok());
  EXPECT_FALSE(Get("https://127.0.0.1:" + std::to_string(other.port()) + "/x").ok());
  EXPECT_FALSE(server.Connected());
  EXPECT_FALSE(other.Connected());
  EXPECT_EQ(NetworkAccess::RefusedCount(), 2u);
  Get(base + "/x");  // no TLS answer comes: it times out, but it was let through
  EXPECT_TRUE(server.Connected());
}

struct RefusalCase {
  const char* name;
  std::string url;
  bool refused;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ServerRules : public ::testing::TestWithParam<RefusalCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NetworkAccess::SetServer("https://game.test:8443"));
    ASSERT_TRUE(NetworkAccess::AllowNamedAddress("https://Cash.Test/redpacket"));
    // Plain http from a configuration is never added.
    ASSERT_FALSE(NetworkAccess::AllowNamedAddress("http://cleartext.test/redpacket"));
  }
  void TearDown() override { NetworkAccess::Reset(); }
};

TEST_P(ServerRules, DecideByHostPortAndScheme) {
  EXPECT_EQ(NetworkAccess::Refusal(GetParam().url).has_value(), GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(
    Access, ServerRules,
    ::testing::Values(RefusalCase{"TheServer", "https://game.test:8443/config/en/1.0.0?t=1", false},
                      RefusalCase{"TheServerUpperCase", "HTTPS://GAME.test:8443/event", false},
                      RefusalCase{"NamedHostDefaultPort", "https://cash.test:443/redpacket/login", false},
                      RefusalCase{"ServerOtherPort", "https://game.test:9443/x", true},
                      RefusalCase{"ServerDefaultPort", "https://game.test/x", true},
                      RefusalCase{"ServerOverHttp", "http://game.test:8443/x", true},
                      RefusalCase{"NamedOverHttp", "http://cash.test/redpacket/login", true},
                      RefusalCase{"HttpNeverAdded", "http://cleartext.test/redpacket", true},
                      RefusalCase{"HttpsOfRefusedHttp", "https://cleartext.test/redpacket", true},
                      RefusalCase{"UserInfoTrick", "https://game.test:8443@evil.test/x", true},
                      RefusalCase{"SuffixTrick", "https://game.test.evil.test:8443/x", true},
                      RefusalCase{"Relative", "/redpacket/login", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlAuthority, ParsesHostAndPort) {
  EXPECT_EQ(engine::ParseUrlAuthority("https://a.b:12/x"), (engine::UrlAuthority{"https", "a.b", 12}));
  EXPECT_EQ(engine::ParseUrlAuthority("https://u:p@a.b/x"), (engine::UrlAuthority{"https", "a.b", 443}));
  EXPECT_EQ(engine::ParseUrlAuthority("http://[::1]:80"), (engine::UrlAuthority{"http", "[::1]", 80}));
  EXPECT_FALSE(engine::ParseUrlAuthority("https://a.b:99999/"));
  EXPECT_FALSE(engine::ParseUrlAuthority("https://a.b:1x/"));
  EXPECT_FALSE(engine::ParseUrlAuthority("https:///x"));
  EXPECT_FALSE(engine::ParseUrlAuthority("a.b/x"));
}

}  // namespace
