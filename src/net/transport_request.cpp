/*
 * Turns one blocking HTTP exchange into a single callback call. Start copies the fields into a
 * platform request, folds thrown exceptions into the same failed response the platform reports,
 * then picks a Deliver overload. The bytes form carries a 200 body; the text form carries
 * everything else.
 */
#include "net/transport_request.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/log.h"
#include "net/http_platform.h"

namespace ringfall::net {

TransportRequest::TransportRequest(std::string url_, std::string method_, int timeout_, Callback callback_)
    : url(std::move(url_)), timeout(timeout_), callback(std::move(callback_)), method(std::move(method_)) {
  // Start compares the method with "POST", so "post" has to become "POST" here. The unsigned char
  // parameter matters because toupper is undefined for negative values.
  std::transform(method.begin(), method.end(), method.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

void TransportRequest::AddHeader(const std::string& key, const std::string& value) {
  // Keys are compared case-sensitively: "Accept" and "accept" stay two entries.
  for (auto& [name, v] : headers) {
    if (name == key) {
      v = value;
      return;
    }
  }
  headers.emplace_back(key, value);
}

void TransportRequest::Start() {
  PlatformResponse response;
  try {
    PlatformRequest request;
    request.url = url;
    request.method = method;
    request.headers = headers;
    // Bytes set for any other method are not sent.
    if (method == "POST" && postBytes) request.body = *postBytes;
    request.timeoutMs = timeout;
    response = HttpPlatform::PerformRequest(request);
  } catch (const std::exception& e) {
    response = PlatformResponse{};
    response.failed = true;
    response.errorText = e.what();
  } catch (...) {
    response = PlatformResponse{};
    response.failed = true;
    response.errorText = "unknown failure";
  }
  // Delivery sits outside the try block, so an exception from the callback leaves Start instead of
  // causing a second, failed delivery.
  if (response.failed) {
    if (response.timedOut) {
      engine::Log::Error(response.errorText);
      engine::Log::Warning("HttpRequest  Time  Out ");
    }
    // A refused certificate is worth seeing without verbose logging.
    if (response.tlsFailed) engine::Log::Warning("HttpRequest TLS failure: " + response.errorText);
    Deliver(kFailedStatus, response.errorText, response.status);
  } else if (response.status == 200) {
    Deliver(200, std::move(response.body));
  } else {
    // A 204, for example, gives statusCode 204, an empty but present error, and no responseBytes.
    Deliver(response.status, "", response.status);
  }
}

void TransportRequest::Deliver(int code, const std::string& text, int httpStatus) {
  engine::Log::Info("Handle Http Callback, code:" + std::to_string(code) + " content:" + text);
  if (code == kFailedStatus && onNetworkError) onNetworkError();
  if (!callback) return;
  TransportResponse response;
  response.statusCode = code;
  response.error = text;
  response.httpStatus = httpStatus;
  callback(response);
}

void TransportRequest::Deliver(int code, std::string bytes) {
  if (!callback) return;
  TransportResponse response;
  response.statusCode = code;
  response.responseBytes = std::move(bytes);
  response.httpStatus = code;
  callback(response);
}

}  // namespace ringfall::net
