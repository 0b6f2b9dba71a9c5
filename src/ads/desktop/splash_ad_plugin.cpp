/*
 * Answers the two bridge calls that lead to a splash ad: getInstance on Statics yields the plugin,
 * and showSplashAd on that plugin passes the placement to the shared simulated SDK.
 */
#include "ads/desktop/splash_ad_plugin.h"

#include "ads/sdk/simulated_ad_sdk.h"

namespace OrvoGames::ad {

using engine::JavaArg;
using engine::JavaValue;

std::optional<JavaValue> SplashAdPlugin::Statics::Invoke(const std::string& method, const engine::JavaArgs& args) {
  if (method == "getInstance" && args.empty()) return JavaValue{std::shared_ptr<engine::JavaObject>(plugin_)};
  return std::nullopt;
}

std::optional<JavaValue> SplashAdPlugin::Invoke(const std::string& method, const engine::JavaArgs& args) {
  if (method != "showSplashAd" || args.size() != 2) return std::nullopt;
  const auto* activity = JavaArg<std::shared_ptr<engine::JavaObject>>(args, 0);
  const std::string* splashId = JavaArg<std::string>(args, 1);
  // The activity must be present and non-null, though only the splash id is used.
  if (!activity || !*activity || !splashId) return std::nullopt;
  adsdk::SimulatedAdSdk::Shared()->ShowSplash(*splashId);
  return JavaValue{};
}

}  // namespace OrvoGames::ad
