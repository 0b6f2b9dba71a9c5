/*
 * Turns an address into an HTTP GET whose outcome lands in a PendingConfigReply. The caller gets
 * that object back at once and polls it, while the response callback fills it with either the
 * document or an error text.
 */
#include "config/config_fetch.h"

#include "config/config_endpoint.h"
#include "engine/net/http_client.h"

namespace OrvoGames::Config {

ConfigFetch HttpConfigFetch() {
  return [](const std::string& address) {
    // Shared by the callback and the caller, so it outlives whichever lets go first.
    auto pending = std::make_shared<PendingConfigReply>();
    // Read for each fetch, so changed limits apply from the next request on.
    const ConfigFetchLimits limits = ConfigEndpoint::Limits();
    engine::HttpRequest request;
    request.url = address;
    request.method = "GET";
    request.connectTimeout = limits.connectTimeout;
    request.totalTimeout = limits.totalTimeout;
    request.maxBodyBytes = limits.maxBodyBytes;
    request.caFile = ConfigEndpoint::CaFile();
    const bool queued = engine::HttpClient::Send(std::move(request), [pending](const engine::HttpResponse& response) {
      ConfigReply reply;
      // Only a 200 carries the document; a redirect (never followed) or
      // another success status is a failed fetch and says so.
      if (response.ok() && response.status == 200) {
        // An empty body still counts as a reply here; the loader rejects it.
        reply.body = response.body;
      } else if (response.ok()) {
        std::string error = "the server answered HTTP " + std::to_string(response.status) + " instead of the document";
        if (const std::string to = response.Header("location"); !to.empty()) error += " (a redirect, not followed)";
        reply.body = tl::make_unexpected(std::move(error));
      } else {
        std::string error(engine::HttpErrorName(response.error));
        if (response.status != 0) error += " (status " + std::to_string(response.status) + ")";
        if (!response.errorText.empty()) error += ": " + response.errorText;
        reply.body = tl::make_unexpected(std::move(error));
      }
      // Comes last: Complete() sets the done flag, after which the polling side may read the
      // reply.
      pending->Complete(std::move(reply));
    });
    // Completed here so that the loading task sees a failure and retries instead of waiting on a
    // request that was not queued.
    if (!queued) pending->Complete(ConfigReply{tl::make_unexpected(std::string("the request queue is full"))});
    return pending;
  };
}

}  // namespace OrvoGames::Config
