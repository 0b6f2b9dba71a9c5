#pragma once
// HTTPRequest: one HTTP request, performed blocking by Start() on a worker
// thread; its outcome goes once to the callback, on that thread.
//
// Outcomes: a reply with status 200 -> CallBack(200, body); any other reply
// the platform takes as an answer -> CallBack(status, ""); a failure
// (connection, time limit, TLS, status 400 or more) -> CallBack(-1, why),
// which also raises the network-error hook when one is set.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvo {

struct HTTPResponse {
  int statusCode = 0;
  std::optional<std::string> responseBytes;
  std::optional<std::string> error;
  // The status the server answered with (0 when none came), also when
  // statusCode is ERR_EXCEPTION: report senders decide on it whether to retry.
  int httpStatus = 0;
};

class HTTPRequest {
 public:
  static constexpr int ERR_EXCEPTION = -1;
  using Callback = std::function<void(const HTTPResponse&)>;

  HTTPRequest(std::string url, std::string method, int timeout, Callback callback);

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
  void CallBack(int code, const std::string& text, int httpStatus);
  void CallBack(int code, std::string bytes);
};

}  // namespace orvo
