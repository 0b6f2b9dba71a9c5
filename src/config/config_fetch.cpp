/*
 * Builds a fetch function that queues one GET and hands back a shared reply slot at once; the HTTP
 * client's callback fills the slot later, while the caller polls done().
 */
#include "config/config_fetch.h"

#include "config/config_endpoint.h"
#include "engine/net/http_client.h"

namespace OrvoGames::Config {

ConfigFetch HttpConfigFetch() {
  return [](const std::string& address) {
    auto pending = std::make_shared<PendingConfigReply>();
    const ConfigFetchLimits limits = ConfigEndpoint::Limits();
    engine::HttpRequest request;
    request.url = address;
    request.method = "GET";
    request.connectTimeout = limits.connectTimeout;
    request.totalTimeout = limits.totalTimeout;
    request.maxBodyBytes = limits.maxBodyBytes;
    request.caFile = ConfigEndpoint::CaFile();
    // The callback holds its own reference to the slot, so it stays alive even if the caller drops
    // the pending reply first.
    const bool queued = engine::HttpClient::Send(std::move(request), [pending](const engine::HttpResponse& response) {
      ConfigReply reply;
      reply.ok = response.ok();
      reply.body = response.body;
      if (!reply.ok) {
        reply.error = std::string(engine::HttpErrorName(response.error));
        if (response.status != 0) reply.error += " (status " + std::to_string(response.status) + ")";
        if (!response.errorText.empty()) reply.error += ": " + response.errorText;
      }
      pending->Complete(std::move(reply));
    });
    // Completing the slot here lets a caller that polls done() finish with an error.
    if (!queued) pending->Complete(ConfigReply{false, "the request queue is full", {}});
    return pending;
  };
}

}  // namespace OrvoGames::Config
