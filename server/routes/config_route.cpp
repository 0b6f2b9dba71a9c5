// GET of the game's configuration document, at every path the app settings'
// address templates produce (one per language) and at /config/<lang>/<version>.

#include <nlohmann/json.hpp>

#include "game_store.h"
#include "server_context.h"

namespace devserver {
namespace {

void InstallConfigRoute(httplib::Server& server, ServerContext& ctx) {
  for (const std::string& pattern : ctx.configPathPatterns) {
    server.Get(pattern, Serve(ctx, "config", [&ctx](const httplib::Request&, httplib::Response& res) {
                 const std::string text = ctx.store.ConfigDocumentText(ctx.baseUrl);
                 if (text.empty()) {
                   res.status = 500;
                   res.set_content(R"({"error":"configuration document unreadable"})", "application/json");
                   return;
                 }
                 res.set_header("Cache-Control", "no-store");
                 res.set_content(text, "application/json; charset=utf-8");
               }));
  }
}

const RouteRegistration kConfigRoute("config", &InstallConfigRoute);

}  // namespace
}  // namespace devserver
