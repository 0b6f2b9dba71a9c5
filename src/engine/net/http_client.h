#pragma once
// HTTP GET and POST for the game, without curl in sight. Every request runs
// on a pool worker and its completion is delivered there, never inside the
// caller's call. TLS always validates the certificate chain and host name
// (only the trusted CA file can be chosen); redirects are reported, not
// followed; reply bodies are capped. Failures come back as an error kind in
// the response, never as an exception.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ThreadPool;

enum class HttpError {
  None,        // a reply with a status below 400
  TimedOut,    // connect or total time limit reached
  Refused,     // nothing listens at the address
  Tls,         // handshake or certificate validation failed
  TooLarge,    // the reply body passed the cap
  HttpStatus,  // the server answered with status 400 or above (body kept)
  Other,       // anything else: bad address, reset, truncated reply, ...
};

const char* HttpErrorName(HttpError error);

struct HttpRequest {
  std::string url;             // http:// or https:// only
  std::string method = "GET";  // "GET" or "POST" (any letter case)
  // Sent as given, in order; a later header with the same name replaces an
  // earlier one. No Content-Type is added unless one is given here.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // POST body
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds totalTimeout{30000};  // bounds reading the reply too
  std::size_t maxBodyBytes = 1 << 20;
  // PEM file of the CAs to trust; empty uses HttpClient's default, and when
  // that is empty too, the system's store.
  std::string caFile;

  // Sets a header, replacing one of the same name (names ignore case).
  void SetHeader(const std::string& name, const std::string& value);
};

struct HttpResponse {
  int status = 0;  // HTTP status; 0 when no reply came
  HttpError error = HttpError::None;
  std::string errorText;  // empty on success
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case

  bool ok() const { return error == HttpError::None; }
  // The first header of that name (lower case), or empty.
  std::string Header(const std::string& lowerName) const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// A request in flight that a main-thread task polls instead of taking a
// callback. response() is valid once done() is true.
class HttpCall {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  const HttpResponse& response() const { return response_; }

 private:
  friend class HttpClient;
  std::atomic<bool> done_{false};
  HttpResponse response_;
};

class HttpClient {
 public:
  // Queues the request on the shared pool; `callback` runs once, on a pool
  // worker. Returns false (with a log line, callback never called) when the
  // pool refuses the work.
  static bool Send(HttpRequest request, HttpCallback callback);
  // The same on a given pool.
  static bool Send(ThreadPool& pool, HttpRequest request, HttpCallback callback);

  // Starts the request and returns a handle to poll. When the pool refuses,
  // the handle is done at once with error Other.
  static std::shared_ptr<HttpCall> Start(HttpRequest request);

  // Performs the request on the calling thread. For workers and tests.
  static HttpResponse Perform(const HttpRequest& request);

  // The CA file used by requests that name none (e.g. the dev server's CA).
  static void SetDefaultCaFile(const std::string& path);
  static std::string DefaultCaFile();
};

}  // namespace engine
