#pragma once
// Desktop stand-in of "cn.orvo.plugin.TopOnNativePlugin": its static
// getInstance returns the one plugin object, whose methods load native ads
// on the simulated SDK's native placement and lay them in a pixel box.
//   Init(String appid, String appKey, String nativeId)
//   IsNativeReady(TopOnNativeListener listener)  the listener of every later load
//   LoadNativeADAutoShow(int width, int height, int top, int left, int style, String position)
//   LoadNativeAD(String position)
//   DestroyNative()
// Each load's result reaches the listener's onNativeLoadOver(boolean) once,
// on the SDK's thread. The box is taken as given: top from the top edge,
// left from the left edge.

#include <memory>
#include <mutex>
#include <string>

#include "engine/bridge/java_object.h"

namespace OrvoGames::ad {

class TopOnNativePlugin final : public engine::JavaObject {
 public:
  static constexpr const char* kClassName = "cn.orvo.plugin.TopOnNativePlugin";

  std::string javaClassName() const override { return kClassName; }
  std::optional<engine::JavaValue> Invoke(const std::string& method, const engine::JavaArgs& args) override;

  // The class's statics: getInstance.
  class Statics final : public engine::JavaObject {
   public:
    explicit Statics(std::shared_ptr<TopOnNativePlugin> plugin) : plugin_(std::move(plugin)) {}
    std::string javaClassName() const override { return kClassName; }
    std::optional<engine::JavaValue> Invoke(const std::string& method, const engine::JavaArgs& args) override;

   private:
    std::shared_ptr<TopOnNativePlugin> plugin_;
  };

 private:
  void Load(const std::string& position, const int* box);

  std::string nativeId_;
  std::shared_ptr<engine::JavaProxy> listener_;
};

}  // namespace OrvoGames::ad
