/*
 * Sends HTTP requests through libcurl and reports each outcome, failures included, as an
 * HttpResponse. Perform asks NetworkAccess first, then PerformCurl checks the request, sets up a
 * handle and blocks until the transfer ends, while OnBody and OnHeader fill the response. Send
 * runs Perform on a thread pool and hands the result to a callback; Start builds on Send and gives
 * back a call object to poll. Requests share the default CA path, which a mutex guards, and the
 * one-time curl setup.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/net/network_access.h"

namespace engine {
namespace {

// Header lines past this count are dropped without failing the request, which bounds what a reply
// can store.
constexpr std::size_t kMaxReplyHeaders = 256;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

// The address without its query, for log lines: queries may carry tokens.
std::string ForLog(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

bool HasControl(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// RFC 9110 token characters.
bool IsHeaderName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) continue;
    if (std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos) return false;
  }
  return true;
}

// A line break in a value would end the header and start another one, and a zero byte would cut
// the line short at c_str().
bool IsHeaderValue(const std::string& value) {
  return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

void GlobalInit() {
  // Requests may start on several pool threads at once, and the global setup must run a single
  // time before any handle exists.
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // With signals off (needed across threads) curl leaves SIGPIPE to us; a
    // server closing mid-write must fail the request, not end the process.
    struct sigaction current {};
    // Only the default action is replaced, so a SIGPIPE handler installed by the host program
    // stays in place.
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
  });
}

std::mutex& DefaultCaMutex() {
  static std::mutex mutex;
  return mutex;
}
std::string& DefaultCa() {
  static std::string path;
  return path;
}

// Loopback never goes through a proxy; other proxy settings of the
// environment are kept.
std::string NoProxyList() {
  std::string list = "127.0.0.1,localhost,::1";
  for (const char* var : {"no_proxy", "NO_PROXY"}) {
    const char* value = std::getenv(var);
    if (value && *value) {
      list += ",";
      list += value;
      break;
    }
  }
  return list;
}

// Passed to both callbacks as user data. The response is borrowed from PerformCurl's stack and
// must outlive curl_easy_perform.
struct Transfer {
  std::size_t cap = 0;
  bool tooLarge = false;
  HttpResponse* response = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Tested before appending, so the stored body stays within the cap. With a cap of 10 and 8 bytes
  // stored, a chunk of 4 would make 12: nothing is added and the flag tells PerformCurl why curl
  // stopped.
  if (t->response->body.size() + n > t->cap) {
    t->tooLarge = true;
    return 0;  // any short count aborts the transfer
  }
  t->response->body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  const std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    t->response->headers.clear();  // a new reply (after 100 Continue)
    return n;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || t->response->headers.size() >= kMaxReplyHeaders) return n;
  // Split at the first colon, so a value such as "a:b" stays whole. Names are stored in lower case
  // because HttpResponse::Header compares them exactly. The blank line that ends the headers has
  // no colon and was skipped above.
  t->response->headers.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
  return n;
}

HttpError ErrorFromCurl(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::TimedOut;
    case CURLE_COULDNT_CONNECT:
      return HttpError::Refused;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::TooLarge;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return HttpError::Tls;
    default:
      return HttpError::Other;
  }
}

HttpResponse Fail(HttpError error, std::string text) {
  HttpResponse r;
  r.error = error;
  r.errorText = std::move(text);
  return r;
}

struct EasyHandle {
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  ~EasyHandle() {
    if (headers) curl_slist_free_all(headers);
    if (curl) curl_easy_cleanup(curl);
  }
};

HttpResponse PerformCurl(const HttpRequest& request) {
  const std::string method = Upper(request.method);
  if (method != "GET" && method != "POST") return Fail(HttpError::Other, "unsupported method " + method);
  if (request.url.empty() || HasControl(request.url)) return Fail(HttpError::Other, "bad address");
  // Without "://" find gives npos and this takes the whole address; the next test rejects that
  // case before the scheme matters.
  const std::string scheme = Lower(request.url.substr(0, request.url.find("://")));
  if (request.url.find("://") == std::string::npos || (scheme != "http" && scheme != "https")) {
    return Fail(HttpError::Other, "only http and https addresses are allowed");
  }
  // The last value of a header name wins; names compare without case.
  std::vector<std::pair<std::string, std::string>> headers;
  for (const auto& header : request.headers) {
    if (!IsHeaderName(header.first) || !IsHeaderValue(header.second)) {
      return Fail(HttpError::Other, "bad header " + header.first);
    }
    const std::string key = Lower(header.first);
    // The first spelling and place are kept and only the value changes: "Accept: a" followed by
    // "accept: b" is sent as "Accept: b".
    auto same = std::find_if(headers.begin(), headers.end(), [&](const auto& h) { return Lower(h.first) == key; });
    if (same != headers.end()) {
      same->second = header.second;
    } else {
      headers.push_back(header);
    }
  }

  // Must come before EasyHandle, whose member initialiser already calls curl_easy_init.
  GlobalInit();
  EasyHandle h;
  if (!h.curl) return Fail(HttpError::Other, "could not create a request");
  CURL* c = h.curl;
  HttpResponse response;
  Transfer transfer{request.maxBodyBytes, false, &response};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const std::string noProxy = NoProxyList();
  std::string caFile = request.caFile.empty() ? HttpClient::DefaultCaFile() : request.caFile;

  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // NetworkAccess has judged this address alone, so a redirect is not followed to one it has not
  // seen. A 3xx reply reaches the caller with its status and no error.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROXY, noProxy.c_str());
  // To curl a timeout of 0 means its long default here and no limit at all for the total time, so
  // zero or negative values are raised to 1 ms.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(std::max<int64_t>(1, request.connectTimeout.count())));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, request.totalTimeout.count())));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
  // Lets curl refuse early when the server announces the length; OnBody covers replies of
  // unannounced size. A cap of 0 means no limit to curl, but OnBody still stops at the first byte.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(c, CURLOPT_USERAGENT, "ringfall/" RINGFALL_VERSION);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);

  bool hasContentType = false;
  for (const auto& [name, value] : headers) {
    if (Lower(name) == "content-type") hasContentType = true;
    // "Name;" sends a header with an empty value; "Name:" would remove it.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    h.headers = curl_slist_append(h.headers, line.c_str());
  }
  if (method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // curl keeps this pointer without copying, so the request must live until the transfer ends.
    // The explicit size above lets the body contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    // curl would add a form content type and a 100-continue wait on its own.
    if (!hasContentType) h.headers = curl_slist_append(h.headers, "Content-Type:");
    h.headers = curl_slist_append(h.headers, "Expect:");
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
  if (h.headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, h.headers);

  const CURLcode code = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  // This test comes first because curl reports a transfer stopped by OnBody as a write error,
  // which ErrorFromCurl would turn into Other.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = HttpError::TooLarge;
    response.errorText = "reply body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    response.body.clear();
  } else if (code != CURLE_OK) {
    response.error = ErrorFromCurl(code);
    response.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    response.body.clear();
  } else if (response.status >= 400) {
    // Unlike the branches above, this one keeps the body, so the caller can read what the server
    // said about the error.
    response.error = HttpError::HttpStatus;
    response.errorText = "HTTP " + std::to_string(response.status);
  }
  return response;
}

}  // namespace

const char* HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None:
      return "None";
    case HttpError::TimedOut:
      return "TimedOut";
    case HttpError::Refused:
      return "Refused";
    case HttpError::Tls:
      return "Tls";
    case HttpError::TooLarge:
      return "TooLarge";
    case HttpError::HttpStatus:
      return "HttpStatus";
    case HttpError::Other:
      return "Other";
  }
  return "?";
}

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
  const std::string key = Lower(name);
  for (auto& [n, v] : headers) {
    // Replaces the value in place and keeps the name's earlier spelling, so repeated calls do not
    // add duplicates.
    if (Lower(n) == key) {
      v = value;
      return;
    }
  }
  headers.emplace_back(name, value);
}

// Expects the name in lower case: "content-type" matches, "Content-Type" does not. For a repeated
// header the first value is returned, and an absent header looks the same as an empty one.
std::string HttpResponse::Header(const std::string& lowerName) const {
  for (const auto& [n, v] : headers) {
    if (n == lowerName) return v;
  }
  return {};
}

HttpResponse HttpClient::Perform(const HttpRequest& request) {
  // Checked before curl sees the address: a refused request opens no socket
  // and looks up no name.
  if (auto refusal = NetworkAccess::Refusal(request.url)) return Fail(HttpError::Other, "not sent: " + *refusal);
  // Turns exceptions such as a failed allocation into an ordinary failed response, so callers have
  // one way to handle errors.
  try {
    return PerformCurl(request);
  } catch (const std::exception& e) {
    return Fail(HttpError::Other, std::string("request failed: ") + e.what());
  }
}

bool HttpClient::Send(HttpRequest request, HttpCallback callback) {
  return Send(ThreadPool::Shared(), std::move(request), std::move(callback));
}

bool HttpClient::Send(ThreadPool& pool, HttpRequest request, HttpCallback callback) {
  // Built before the request is moved into the task, because the warning below still needs it.
  const std::string where = request.method + " " + ForLog(request.url);
  const bool queued = pool.Submit([request = std::move(request), callback = std::move(callback)] {
    // Runs on a pool thread, and so does the callback. When the pool refuses the task, the
    // callback is not called and the false result is the only sign to the caller.
    const HttpResponse response = Perform(request);
    if (callback) callback(response);
  });
  if (!queued) Log::Warning("http: " + where + " not sent, the pool refused it");
  return queued;
}

std::shared_ptr<HttpCall> HttpClient::Start(HttpRequest request) {
  auto call = std::make_shared<HttpCall>();
  // The task holds its own reference, so the call object survives even if the caller lets go of it
  // early.
  const bool queued = Send(std::move(request), [call](const HttpResponse& response) {
    call->response_ = response;
    // Stored after the response and with release order, so a thread that reads true with acquire
    // order also sees the complete response.
    call->done_.store(true, std::memory_order_release);
  });
  if (!queued) {
    // The callback will not run in this case, so the call is finished here and a polling caller
    // does not wait forever.
    call->response_ = Fail(HttpError::Other, "request not sent: the pool is busy or shut down");
    call->done_.store(true, std::memory_order_release);
  }
  return call;
}

void HttpClient::SetDefaultCaFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(DefaultCaMutex());
  DefaultCa() = path;
}

// Returns a copy made under the lock. PerformCurl reads it once per request, so a later change
// affects requests that have not got that far.
std::string HttpClient::DefaultCaFile() {
  std::lock_guard<std::mutex> lock(DefaultCaMutex());
  return DefaultCa();
}

}  // namespace engine
