#pragma once
// The published configuration: set once the remote document has arrived (or
// when the manager decides the local one stands), read by analytics and error
// reports, which stay off while nothing is published. Safe from any thread.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "config/config_manager.h"
#include "config/i_game_config.h"

namespace OrvoGames::Config {

class GameConfigHelper {
 public:
  using PublishedHandler = std::function<void(const std::shared_ptr<const IGameConfig>&)>;

  // The published configuration as T; nullptr while nothing is published, and
  // (with an error line) when the published record is not a T.
  template <class T>
  static std::shared_ptr<const T> GetRemoteConfig() {
    std::shared_ptr<const IGameConfig> published = Published();
    if (!published) return nullptr;
    auto typed = std::dynamic_pointer_cast<const T>(published);
    if (!typed) ReportWrongType(typeid(T).name());
    return typed;
  }

  template <class T>
  static std::shared_ptr<const T> GetConfig() {
    return ConfigManager<T>::Instance().GetConfig();
  }

  static bool IsRemoteConfigLoaded();
  // Publishes `config` (nullptr withdraws it) and tells the listeners.
  static void SetGameConfig(std::shared_ptr<const IGameConfig> config);

  // Called on the publishing thread after each SetGameConfig; never while the
  // helper holds its lock. Returns an id for RemovePublishedListener.
  static int AddPublishedListener(PublishedHandler handler);
  static void RemovePublishedListener(int id);

 private:
  static std::shared_ptr<const IGameConfig> Published();
  static void ReportWrongType(const char* typeName);
};

}  // namespace OrvoGames::Config
