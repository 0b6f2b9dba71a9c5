#pragma once
// TransportRequest: one HTTP request, performed blocking by Start() on a worker
// thread; its outcome goes once to the callback, on that thread.
//
// Outcomes: a reply with status 200 -> Deliver(200, body); any other reply
// the platform takes as an answer -> Deliver(status, ""); a failure
// (connection, time limit, TLS, status 400 or more) -> Deliver(-1, why),
// which also raises the network-error hook when one is set.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ringfall::net {

struct TransportResponse {
  int statusCode = 0;
  std::optional<std::string> responseBytes;
  std::optional<std::string> error;
  // The status the server answered with (0 when none came), also when
  // statusCode is kFailedStatus: report senders decide on it whether to retry.
  int httpStatus = 0;
};

class TransportRequest {
 public:
  static constexpr int kFailedStatus = -1;
  using Callback = std::function<void(const TransportResponse&)>;

  TransportRequest(std::string url, std::string method, int timeout, Callback callback);

  // Sets a header; a later value for the same key replaces the earlier one.
  void AddHeader(const std::string& key, const std::string& value);
  // Performs the request and reports the outcome. Blocking.
  void Start();

  std::string url;
  int timeout;  // milliseconds
  Callback callback;
  std::string method;  // upper case
  std::optional<std::string> postBytes;
  std::vector<std::pair<std::string, std::string>> headers;
  // Raised on failure; only the transport's requests set it.
  std::function<void()> onNetworkError;

 private:
  void Deliver(int code, const std::string& text, int httpStatus);
  void Deliver(int code, std::string bytes);
};

}  // namespace ringfall::net
