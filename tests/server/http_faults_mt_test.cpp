// The HTTP client against the real dev server over HTTPS on loopback:
// certificate checks, every injected fault, redirects and the body cap.
// Completions arrive on pool workers, so these cross threads.

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/thread_pool.h"
#include "engine/net/http_client.h"
#include "support/dev_server.h"

namespace {

using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

struct Completion {
  HttpResponse response;
  std::thread::id thread;
};

Completion SendAndWait(HttpRequest request) {
  // Shared because the waiting thread may wake and return while the worker is still inside
  // set_value; the callback's own reference keeps the promise alive until then.
  auto promise = std::make_shared<std::promise<Completion>>();
  auto future = promise->get_future();
  const bool sent = engine::HttpClient::Send(std::move(request), [promise](const HttpResponse& r) {
    // Copies the response, as r is just a reference. This must run exactly once: a second
    // set_value would throw.
    promise->set_value({r, std::this_thread::get_id()});
  });
  EXPECT_TRUE(sent);
  // Without a callback get() would block forever, because the local reference keeps the promise
  // from breaking. The check above is an EXPECT since ASSERT cannot be used in a function that
  // returns a value.
  if (!sent) return {};
  return future.get();
}

// Shares one server among the tests of a suite, so faults set by one test would reach the next
// without the reset in SetUp. HttpFaults inherits the pointer and the suite hooks, and its suite
// gets a server started for it.
class HttpAgainstDevServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new ringfall::test_support::DevServer();
    ASSERT_TRUE(server_->Start()) << server_->readyLine;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(server_, nullptr);
    ASSERT_TRUE(server_->SetFaults("{}"));
  }
  static ringfall::test_support::DevServer* server_;
};
ringfall::test_support::DevServer* HttpAgainstDevServer::server_ = nullptr;

TEST_F(HttpAgainstDevServer, GetWithTheServersCaSucceedsOnAWorker) {
  const Completion c = SendAndWait(server_->Get("/config/cn/1.0.0?t=1577836800000"));
  EXPECT_NE(c.thread, std::this_thread::get_id());
  ASSERT_EQ(c.response.error, HttpError::None) << c.response.errorText;
  EXPECT_EQ(c.response.status, 200);
  EXPECT_EQ(c.response.Header("content-type").rfind("application/json", 0), 0u);
  // With exceptions off, a bad body parses to a discarded value, which is_object() turns down
  // before the lookups below; those need their keys to exist, as doc is const.
  const auto doc = nlohmann::json::parse(c.response.body, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  // The red-packet servers of the served document point back at this server.
  EXPECT_EQ(doc["configs"][0]["serverURL"][0]["urls"][0], server_->baseUrl + "/redpacket");
  EXPECT_EQ(doc["configs"][0]["rateShowCondition"], "totalGames >= 6 && !rateShowed");
}

TEST_F(HttpAgainstDevServer, CertificatesThatDoNotChainToTheTrustedCaAreRefused) {
  // The system's store does not know the test CA.
  HttpRequest noCa = server_->Get("/admin/stats");
  noCa.caFile.clear();
  EXPECT_EQ(SendAndWait(noCa).response.error, HttpError::Tls);

  // A second server has its own CA; trusting the first one's is not enough.
  ringfall::test_support::DevServer other;
  ASSERT_TRUE(other.Start());
  HttpRequest wrongCa = other.Get("/admin/stats");
  wrongCa.caFile = server_->caFile;
  const Completion c = SendAndWait(wrongCa);
  EXPECT_EQ(c.response.error, HttpError::Tls) << c.response.errorText;
  // The handshake fails before an HTTP exchange starts, so there is neither a status nor a body to
  // report.
  EXPECT_EQ(c.response.status, 0);
  EXPECT_TRUE(c.response.body.empty());

  // A CA file that does not exist is a TLS failure too, never a fallback.
  HttpRequest missingCa = server_->Get("/admin/stats");
  missingCa.caFile = server_->dataDir + "/no-such-ca.pem";
  EXPECT_EQ(SendAndWait(missingCa).response.error, HttpError::Tls);
}

// One row of the fault table: the JSON given to SetFaults, the time limit for the request and what
// must come back. Faults are keyed by route name; the rows below show "*" reaching the config
// route as well.
struct FaultCase {
  const char* name;
  const char* faults;
  std::chrono::milliseconds totalTimeout;
  HttpError error;
  int status;  // -1: not checked
};

class HttpFaults : public HttpAgainstDevServer, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(HttpFaults, EachFaultComesBackAsItsErrorKind) {
  const FaultCase& c = GetParam();
  ASSERT_TRUE(server_->SetFaults(c.faults));
  HttpRequest request = server_->Get("/config/en/1.0.0");
  request.totalTimeout = c.totalTimeout;
  const HttpResponse r = SendAndWait(request).response;
  EXPECT_EQ(r.error, c.error) << engine::HttpErrorName(r.error) << ": " << r.errorText;
  if (c.status >= 0) {
    EXPECT_EQ(r.status, c.status);
  }
  // Transport failures and the body cap yield a text and no body. HttpStatus is left out because
  // its reply keeps its body, and None because there is no failure to describe.
  if (c.error != HttpError::None && c.error != HttpError::HttpStatus) {
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(r.errorText.empty());
  }
}

// A 3000 ms delay against a 300 ms limit times out before a status arrives, hence 0. The
// 2097152-byte bodies exceed the cap a request has by default, and the status stays 200 since the
// headers came first. The truncated rows leave the status unchecked. The last row is the control:
// a fault on another route leaves config alone.
INSTANTIATE_TEST_SUITE_P(
    DevServer, HttpFaults,
    ::testing::Values(FaultCase{"DelayPastTheLimit", R"({"config":{"delayMs":3000}})", 300ms, HttpError::TimedOut, 0},
                      FaultCase{"Status500", R"({"config":{"status":500}})", 10s, HttpError::HttpStatus, 500},
                      FaultCase{"Status404", R"({"*":{"status":404}})", 10s, HttpError::HttpStatus, 404},
                      FaultCase{"Oversized", R"({"config":{"oversizeBytes":2097152}})", 10s, HttpError::TooLarge, 200},
                      FaultCase{"OversizedWithoutLength", R"({"config":{"oversizeBytes":2097152,"chunked":true}})", 10s,
                                HttpError::TooLarge, 200},
                      FaultCase{"Truncated", R"({"config":{"truncate":true}})", 10s, HttpError::Other, -1},
                      FaultCase{"TruncatedChunks", R"({"config":{"truncate":true,"chunked":true}})", 10s,
                                HttpError::Other, -1},
                      FaultCase{"Reset", R"({"config":{"reset":true}})", 10s, HttpError::Other, 0},
                      FaultCase{"OtherRouteOnly", R"({"stats":{"status":500}})", 10s, HttpError::None, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// Separates HTTP from content: a 500 is an error kind yet its JSON body arrives, while a 200 with
// broken JSON is no error here and the caller has to find out by parsing.
TEST_F(HttpAgainstDevServer, ErrorStatusAndBrokenJsonStillDeliverTheBody) {
  ASSERT_TRUE(server_->SetFaults(R"({"config":{"status":500}})"));
  const HttpResponse failed = SendAndWait(server_->Get("/config/en/1.0.0")).response;
  EXPECT_EQ(failed.error, HttpError::HttpStatus);
  EXPECT_TRUE(nlohmann::json::accept(failed.body));

  ASSERT_TRUE(server_->SetFaults(R"({"config":{"invalidJson":true}})"));
  const HttpResponse broken = SendAndWait(server_->Get("/config/en/1.0.0")).response;
  EXPECT_EQ(broken.error, HttpError::None);
  EXPECT_EQ(broken.status, 200);
  EXPECT_FALSE(broken.body.empty());
  EXPECT_FALSE(nlohmann::json::accept(broken.body));
}

// The first two requests use up the count, so the third gets 200. This relies on SendAndWait
// finishing one request before the next is sent.
TEST_F(HttpAgainstDevServer, AFaultWithACountAppliesThatManyTimes) {
  ASSERT_TRUE(server_->SetFaults(R"({"config":{"status":503,"times":2}})"));
  EXPECT_EQ(SendAndWait(server_->Get("/config/en/1.0.0")).response.status, 503);
  EXPECT_EQ(SendAndWait(server_->Get("/config/en/1.0.0")).response.status, 503);
  EXPECT_EQ(SendAndWait(server_->Get("/config/en/1.0.0")).response.status, 200);
}

TEST_F(HttpAgainstDevServer, RedirectsAreReportedNotFollowed) {
  const HttpResponse r = SendAndWait(server_->Get("/admin/redirect")).response;
  EXPECT_EQ(r.error, HttpError::None);
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.Header("location"), "/admin/stats");
  EXPECT_EQ(r.body.find("withdrawals"), std::string::npos);
}

TEST_F(HttpAgainstDevServer, PostSendsExactlyTheGivenHeadersAndBody) {
  // The explicit length of 11 keeps the four NUL bytes after the 7 characters of JSON; built from
  // the bare literal, the string would end at the first NUL. They return as the trailing 00000000
  // of bodyHex.
  HttpRequest request = server_->Post("/admin/echo", std::string("{\"a\":1}\0\0\0\0", 11));
  request.method = "post";
  request.SetHeader("gamePackage", "com.example.ringfall");
  request.SetHeader("deviceudid", "first");
  request.SetHeader("DeviceUDID", "second");  // replaces, names ignore case
  const HttpResponse r = SendAndWait(request).response;
  ASSERT_EQ(r.error, HttpError::None) << r.errorText;
  const auto echo = nlohmann::json::parse(r.body);
  EXPECT_EQ(echo["method"], "POST");
  EXPECT_EQ(echo["bodyHex"], "7b2261223a317d00000000");
  EXPECT_EQ(echo["headers"]["gamepackage"], "com.example.ringfall");
  EXPECT_EQ(echo["headers"]["deviceudid"], "second");
  // The client must add no Content-Type or Expect of its own; the second request shows a type
  // arriving once it is set.
  EXPECT_FALSE(echo["headers"].contains("content-type"));
  EXPECT_FALSE(echo["headers"].contains("expect"));

  request.SetHeader("Content-Type", "application/json");
  const auto typed = nlohmann::json::parse(SendAndWait(request).response.body);
  EXPECT_EQ(typed["headers"]["content-type"], "application/json");
}

// Measures the document once, then asks again with the cap at its size and one byte below: equal
// passes, one less is TooLarge. The chunked rows repeat this for replies that announce no length,
// where the cap must hold on the bytes as they arrive.
TEST_F(HttpAgainstDevServer, TheBodyCapIsInclusive) {
  const HttpResponse full = engine::HttpClient::Perform(server_->Get("/config/cn/1.0.0"));
  ASSERT_EQ(full.error, HttpError::None);
  const std::size_t size = full.body.size();
  struct Case {
    std::size_t cap;
    bool chunked;
    HttpError error;
  };
  for (const Case& c : {Case{size, false, HttpError::None}, Case{size - 1, false, HttpError::TooLarge},
                        Case{size, true, HttpError::None}, Case{size - 1, true, HttpError::TooLarge}}) {
    ASSERT_TRUE(server_->SetFaults(c.chunked ? R"({"config":{"chunked":true}})" : "{}"));
    HttpRequest request = server_->Get("/config/cn/1.0.0");
    request.maxBodyBytes = c.cap;
    const HttpResponse r = SendAndWait(request).response;
    EXPECT_EQ(r.error, c.error) << "cap " << c.cap << (c.chunked ? " chunked" : "");
    if (c.error == HttpError::None) {
      EXPECT_EQ(r.body, full.body);
    }
  }
}

TEST_F(HttpAgainstDevServer, TheDefaultCaServesRequestsThatNameNone) {
  HttpRequest request = server_->Get("/admin/stats");
  request.caFile.clear();
  engine::HttpClient::SetDefaultCaFile(server_->caFile);
  const HttpResponse trusted = SendAndWait(request).response;
  // The default is shared by the whole process, so it is put back at once; left set, it would let
  // the request without a CA in the certificate test succeed.
  engine::HttpClient::SetDefaultCaFile("");
  EXPECT_EQ(trusted.error, HttpError::None) << trusted.errorText;
  EXPECT_EQ(SendAndWait(request).response.error, HttpError::Tls);
}

TEST_F(HttpAgainstDevServer, PollingHandleCompletesWithTheResponse) {
  auto call = engine::HttpClient::Start(server_->Get("/admin/stats"));
  while (!call->done()) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(call->response().status, 200);
  EXPECT_TRUE(nlohmann::json::parse(call->response().body).contains("players"));
}

TEST(DevServerStop, SigtermEndsTheServerWhileARequestWaitsOnADelay) {
  ringfall::test_support::DevServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(server.SetFaults(R"({"config":{"delayMs":60000}})"));
  auto call = engine::HttpClient::Start(server.Get("/config/cn/1.0.0"));
  int inFlight = 0;
  // The signal must arrive while the server is holding the request, so the loop polls the
  // undelayed stats route until it is counted. Testing done() as well ends the loop if the call
  // fails early.
  while (inFlight == 0 && !call->done()) {
    const auto stats = nlohmann::json::parse(engine::HttpClient::Perform(server.Get("/admin/stats")).body);
    inFlight = stats.value("inFlight", 0);
    if (inFlight == 0) std::this_thread::sleep_for(2ms);
  }
  ASSERT_EQ(inFlight, 1);
  EXPECT_EQ(server.Stop(), 0);  // well before the 60 s delay
  while (!call->done()) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(call->response().status, 503);  // answered, not left hanging
}

}  // namespace
