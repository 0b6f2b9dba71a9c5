#pragma once
// The two platform services the transport stands on: performing one HTTP
// exchange (blocking, on the calling thread) and running work on the thread
// pool. By default they are the engine's HTTP client and shared pool; tests
// may install their own to drive the transport without a network or threads.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ringfall::net {

struct PlatformRequest {
  std::string url;
  std::string method = "POST";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int timeoutMs = 5000;  // bounds the whole exchange
};

struct PlatformResponse {
  int status = 0;          // HTTP status; 0 when no reply came
  bool failed = false;     // no usable reply: connection, time limit, TLS, status >= 400, too large
  bool timedOut = false;   // the failure was the time limit
  bool tlsFailed = false;  // the failure was the TLS handshake or the server's certificate
  std::string errorText;   // why it failed
  std::string body;
};

class HttpPlatform {
 public:
  using Perform = std::function<PlatformResponse(const PlatformRequest&)>;
  using Submit = std::function<bool(std::function<void()>)>;

  static PlatformResponse PerformRequest(const PlatformRequest& request);
  // False when the pool refused the work (it then never runs).
  static bool SubmitWork(std::function<void()> work);

  // The exchange over the engine's HTTP client, used unless another is set
  // (one that watches requests can pass them on to it).
  static PlatformResponse DefaultPerform(const PlatformRequest& request);
  // An empty function restores the default.
  static void SetPerform(Perform perform);
  static void SetSubmit(Submit submit);
};

}  // namespace ringfall::net
