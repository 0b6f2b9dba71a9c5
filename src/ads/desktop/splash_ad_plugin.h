#pragma once
// Desktop stand-in of "cn.orvo.game.android.splash.SplashAdPlugin": its
// static getInstance returns the plugin object, whose
// showSplashAd(Activity activity, String splashId) shows the simulated SDK's
// splash ad for that placement at once.

#include <memory>
#include <string>

#include "engine/bridge/java_object.h"

namespace OrvoGames::ad {

class SplashAdPlugin final : public engine::JavaObject {
 public:
  static constexpr const char* kClassName = "cn.orvo.game.android.splash.SplashAdPlugin";

  std::string javaClassName() const override { return kClassName; }
  std::optional<engine::JavaValue> Invoke(const std::string& method, const engine::JavaArgs& args) override;

  class Statics final : public engine::JavaObject {
   public:
    explicit Statics(std::shared_ptr<SplashAdPlugin> plugin) : plugin_(std::move(plugin)) {}
    std::string javaClassName() const override { return kClassName; }
    std::optional<engine::JavaValue> Invoke(const std::string& method, const engine::JavaArgs& args) override;

   private:
    std::shared_ptr<SplashAdPlugin> plugin_;
  };
};

}  // namespace OrvoGames::ad
