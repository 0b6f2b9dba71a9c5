// What the game's transport puts on the wire: one request through the real
// HTTP client and thread pool to a loopback listener that records the bytes
// it receives and answers once.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "cash_rewards/network_transport.h"
#include "engine/device/device.h"
#include "net/network_manager.h"
#include "net_fixture.h"

namespace net_test {
namespace {

// Accepts one connection, reads one request (headers and a Content-Length
// body), answers `reply` and closes. Gives up after a few seconds.
class OneShotListener {
 public:
  // Port 0 lets the system pick a free port, which getsockname then reads back. Listening starts
  // before the thread does, so a client may connect as soon as the constructor returns.
  explicit OneShotListener(std::string reply) : reply_(std::move(reply)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(fd_, 1), 0);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread uses fd_, so it is joined before the socket is closed; the time limit in Ready
  // keeps that join from hanging when nobody connects.
  ~OneShotListener() {
    if (thread_.joinable()) thread_.join();
    close(fd_);
  }
  int port() const { return port_; }
  // What came in, once the listener has answered (it waits for that).
  const std::string& Received() {
    // The join also makes received_ readable without a lock, since the thread writes it before it
    // ends.
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  static bool Ready(int fd) {
    pollfd p{fd, POLLIN, 0};
    // Waits up to 5 seconds; a timeout or an error counts as not ready.
    return poll(&p, 1, 5000) == 1;
  }
  void Serve() {
    if (!Ready(fd_)) return;
    const int client = accept(fd_, nullptr, nullptr);
    if (client < 0) return;
    std::string data;
    char chunk[4096];
    // A request may arrive in pieces, so bytes are gathered until the blank line and the announced
    // length of body are both there.
    while (Ready(client)) {
      const ssize_t n = recv(client, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      data.append(chunk, static_cast<size_t>(n));
      const size_t end = data.find("\r\n\r\n");
      if (end == std::string::npos) continue;
      const size_t length = data.find("Content-Length: ");
      // "Content-Length: " is 16 characters, so stoul starts at the digits and stops at the line
      // end. Without the header the body counts as empty.
      const size_t body = length == std::string::npos ? 0 : std::stoul(data.substr(length + 16));
      if (data.size() >= end + 4 + body) break;
    }
    received_ = data;
    // MSG_NOSIGNAL keeps a connection already closed by the client from raising SIGPIPE, which
    // would end the test process.
    send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    close(client);
  }

  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string received_;
};

TEST_F(NetTest, TransportSendsAFramedPostWithTheDeviceHeadersAndKeyOnTheWire) {
  OneShotListener server("HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\n{\"id\":42}");
  ringfall::cash_rewards::NetworkTransport transport;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/redpacket/cash/trigger/v2";
  transport.Send(url, "cash/trigger/v2", R"({"cash":1.5})", 5000, "key-1");

  std::optional<ringfall::cash_rewards::RedPacketReply> reply;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A failure ends the loop early with reply still empty, and the assertion below reports it.
  while (!reply && !transport.TakeFailure() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frames(1);
    reply = transport.TakeReply();
  }
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->type, "cash/trigger/v2");
  EXPECT_EQ(reply->body, "{\"id\":42}");

  const std::string& wire = server.Received();
  const size_t end = wire.find("\r\n\r\n");
  ASSERT_NE(end, std::string::npos) << wire;
  // Keeps the last header's line break, so a header can be searched for with a break on both
  // sides.
  const std::string head = wire.substr(0, end + 2);
  EXPECT_EQ(head.rfind("POST /redpacket/cash/trigger/v2 HTTP/1.1\r\n", 0), 0u) << head;
  for (const std::string& line :
       {"gamePackage: " + engine::Device::packageId(), "deviceudid: " + ringfall::net::NetworkManager::DeviceId(),
        std::string("Idempotency-Key: key-1"), std::string("Content-Length: 16")}) {
    EXPECT_NE(head.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << head;
  }
  // 12 payload bytes plus 4 zeros, the 16 announced in Content-Length.
  EXPECT_EQ(wire.substr(end + 4), std::string("{\"cash\":1.5}\0\0\0\0", 16));
}

}  // namespace
}  // namespace net_test
