// The HTTP client on its own: requests it refuses to make, a closed port,
// and where and how often completions are delivered.

#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/core/thread_pool.h"

namespace {

using engine::HttpClient;
using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;

int ClosedLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);  // bound but never listened: connecting is refused
  return ntohs(addr.sin_port);
}

struct BadRequestCase {
  const char* name;
  std::string url;
  std::string method;
  std::vector<std::pair<std::string, std::string>> headers;
  const char* errorFragment;
};

void PrintTo(const BadRequestCase& c, std::ostream* os) { *os << c.name; }

class HttpRefusedRequests : public ::testing::TestWithParam<BadRequestCase> {};

TEST_P(HttpRefusedRequests, AreNotSentAndReportOther) {
  const BadRequestCase& c = GetParam();
  HttpRequest r;
  r.url = c.url;
  r.method = c.method;
  r.headers = c.headers;
  const HttpResponse response = HttpClient::Perform(r);
  EXPECT_EQ(response.error, HttpError::Other);
  EXPECT_EQ(response.status, 0);
  EXPECT_NE(response.errorText.find(c.errorFragment), std::string::npos) << response.errorText;
}

INSTANTIATE_TEST_SUITE_P(
    Client, HttpRefusedRequests,
    ::testing::Values(BadRequestCase{"FileScheme", "file:///etc/passwd", "GET", {}, "only http and https"},
                      BadRequestCase{"NoScheme", "127.0.0.1/x", "GET", {}, "only http and https"},
                      BadRequestCase{"Empty", "", "GET", {}, "bad address"},
                      BadRequestCase{"NewlineInUrl", "https://127.0.0.1/a\r\nX: y", "GET", {}, "bad address"},
                      BadRequestCase{"Method", "https://127.0.0.1/", "DELETE", {}, "unsupported method"},
                      BadRequestCase{
                          "HeaderValueInjection", "https://127.0.0.1/", "POST", {{"a", "b\r\nEvil: 1"}}, "bad header"},
                      BadRequestCase{"HeaderNameSpace", "https://127.0.0.1/", "GET", {{"a b", "c"}}, "bad header"},
                      BadRequestCase{"HeaderNameEmpty", "https://127.0.0.1/", "GET", {{"", "c"}}, "bad header"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClient, AClosedPortIsRefused) {
  HttpRequest r;
  r.url = "https://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/";
  const HttpResponse response = HttpClient::Perform(r);
  EXPECT_EQ(response.error, HttpError::Refused) << response.errorText;
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.ok());
}

TEST(HttpClient, SendCompletesOnceOnAWorkerNeverInsideTheCall) {
  engine::ThreadPool pool(1, 4, "http-test");
  std::atomic<int> calls{0};
  std::promise<std::thread::id> where;
  HttpRequest r;
  r.url = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/";
  // The worker may finish before Send returns, so "never inside the call" is
  // checked by thread: the callback must not run on the caller's thread.
  const std::thread::id caller = std::this_thread::get_id();
  ASSERT_TRUE(HttpClient::Send(pool, r, [&](const HttpResponse& response) {
    EXPECT_NE(std::this_thread::get_id(), caller);
    EXPECT_EQ(response.error, HttpError::Refused);
    if (++calls == 1) where.set_value(std::this_thread::get_id());
  }));
  const std::thread::id worker = where.get_future().get();
  EXPECT_NE(worker, caller);
  pool.Shutdown(std::chrono::seconds(10));
  EXPECT_EQ(calls.load(), 1);
}

TEST(HttpClient, ARefusedSendNeverCallsBackAndAHandleReportsIt) {
  engine::LogCapture log;
  engine::ThreadPool pool(1, 1, "closed");
  pool.Shutdown(std::chrono::milliseconds(100));
  bool called = false;
  HttpRequest r;
  r.url = "https://127.0.0.1:1/secret?token=abc";
  EXPECT_FALSE(HttpClient::Send(pool, r, [&](const HttpResponse&) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "GET https://127.0.0.1:1/secret not sent"), 1);
  EXPECT_FALSE(log.Contains("token=abc"));  // queries may carry secrets
}

TEST(HttpClient, HeadersSetByNameIgnoreCase) {
  HttpRequest r;
  r.SetHeader("DeviceUdid", "a");
  r.SetHeader("deviceudid", "b");
  r.SetHeader("Other", "c");
  ASSERT_EQ(r.headers.size(), 2u);
  EXPECT_EQ(r.headers[0], std::make_pair(std::string("DeviceUdid"), std::string("b")));
  HttpResponse response;
  response.headers = {{"location", "/x"}};
  EXPECT_EQ(response.Header("location"), "/x");
  EXPECT_EQ(response.Header("missing"), "");
}

}  // namespace
