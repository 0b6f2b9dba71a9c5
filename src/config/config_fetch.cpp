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
    const bool queued = engine::HttpClient::Send(std::move(request), [pending](const engine::HttpResponse& response) {
      ConfigReply reply;
      // Only a 200 carries the document; a redirect (never followed) or
      // another success status is a failed fetch and says so.
      reply.ok = response.ok() && response.status == 200;
      reply.body = reply.ok ? response.body : std::string();
      if (response.ok() && !reply.ok) {
        reply.error = "the server answered HTTP " + std::to_string(response.status) + " instead of the document";
        if (const std::string to = response.Header("location"); !to.empty()) reply.error += " (a redirect, not followed)";
      } else if (!reply.ok) {
        reply.error = std::string(engine::HttpErrorName(response.error));
        if (response.status != 0) reply.error += " (status " + std::to_string(response.status) + ")";
        if (!response.errorText.empty()) reply.error += ": " + response.errorText;
      }
      pending->Complete(std::move(reply));
    });
    if (!queued) pending->Complete(ConfigReply{false, "the request queue is full", {}});
    return pending;
  };
}

}  // namespace OrvoGames::Config
