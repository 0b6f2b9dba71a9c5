#pragma once
// Loads the configuration document and chooses this player's configuration:
// the remote document when the server answers, else the local copy
// "Configs/GameConfig/GameConfig"; retries (from 5 s on) while neither can
// be read, and with a remote handler keeps fetching the remote copy (from 1 s
// on) until it arrives, then publishes it through GameConfigHelper; every
// failure doubles the wait, with jitter, up to 5 min. A reply that fails, is empty, is not JSON or has the wrong shape
// is a failed attempt: what was loaded before stays in force and the retries go on.
//
// All steps run on the main thread as tasks of the host component given to
// Init; the HTTP request completes on a worker and is polled. The document
// text and the keys in it are never logged, only their length.
//
// Awaited tasks and waits are named locals, never temporaries of the co_await
// expression: GCC 12 mishandles non-trivial temporaries there.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "config/config_fetch.h"
#include "config/game_config_group.h"
#include "config/handler_list.h"
#include "config/third_party_config_loader.h"
#include "config/user_label.h"
#include "engine/core/log.h"
#include "engine/net/retry_backoff.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/task/waits.h"

namespace OrvoGames::Config {

class IGameConfig;

// The local copy's text, or empty when the resource is absent.
std::string LoadLocalGameConfigText();
// The app version the address template receives as {0}.
std::string ConfigAddressVersion();
// The wall clock in milliseconds, for the template's {1}.
int64_t ConfigAddressMillis();
// Formats and resolves the address, or says why it cannot.
tl::expected<std::string, std::string> BuildConfigAddress(const std::string& remoteURL, int64_t millis);
// Publishes through GameConfigHelper (kept out of this header's includes).
void PublishGameConfig(std::shared_ptr<const IGameConfig> config);

template <class T>
class ConfigManager {
 public:
  using ConfigPtr = std::shared_ptr<const T>;
  using LoadedHandler = std::function<void(const ConfigPtr&)>;
  using FailedHandler = std::function<void()>;

  // First waits of the two retry loops; each failure doubles the wait (with
  // jitter) up to the cap, on the retry clock.
  static constexpr double kRetrySeconds = 5.0;
  static constexpr double kRemoteRetrySeconds = 1.0;
  static constexpr double kMaxRetrySeconds = 300.0;

  // The one manager for T, created on first use and never destroyed.
  static ConfigManager& Instance() {
    static ConfigManager* instance = new ConfigManager();
    return *instance;
  }

  ConfigManager() : fetch_(HttpConfigFetch()), nowMillis_(&ConfigAddressMillis) {}
  ConfigManager(const ConfigManager&) = delete;
  ConfigManager& operator=(const ConfigManager&) = delete;

  void Init(engine::Component* host, std::string remoteURL, LoadedHandler onConfigLoaded, FailedHandler onConfigFailed,
            std::shared_ptr<ThirdPartyConfigLoader> loader) {
    Init(host, std::move(remoteURL), std::move(onConfigLoaded), std::move(onConfigFailed), std::move(loader), {});
  }

  // Adds the handlers and starts one load sequence on `host`.
  void Init(engine::Component* host, std::string remoteURL, LoadedHandler onConfigLoaded, FailedHandler onConfigFailed,
            std::shared_ptr<ThirdPartyConfigLoader> loader, LoadedHandler onRemoteConfigLoaded) {
    remoteURL_ = std::move(remoteURL);
    configLoader_ = std::move(loader);
    OnConfigLoadedEvent.Add(std::move(onConfigLoaded));
    onConfigFailedEvent.Add(std::move(onConfigFailed));
    onRemoteConfigLoadedEvent.Add(std::move(onRemoteConfigLoaded));
    if (host == nullptr) {
      engine::Log::Error("ConfigManager: Init needs a host component; nothing is loaded");
      return;
    }
    host->StartCoroutine(StartLoad());
  }

  void EnableRemoteRetryInEditorMode() { enableRemoteRetryInEditor_ = true; }
  bool remoteRetryInEditorEnabled() const { return enableRemoteRetryInEditor_; }

  // The chosen configuration, or while there is none a fresh default record.
  ConfigPtr GetConfig() const { return config_ ? config_ : std::make_shared<const T>(); }

  bool configLoaded() const { return configLoaded_; }
  bool remoteLoaded() const { return remoteLoaded_; }
  const GameConfigGroup<T>& configGroup() const { return configGroup_; }

  // Tests answer fetches and set the time without a network.
  void SetFetch(ConfigFetch fetch) { fetch_ = std::move(fetch); }
  void SetClockMillis(std::function<int64_t()> nowMillis) { nowMillis_ = std::move(nowMillis); }
  // Back to a fresh manager, without handlers (tests; the host's tasks must
  // be stopped first).
  void ResetForTests() {
    config_.reset();
    configGroup_ = {};
    remoteURL_.clear();
    configLoaded_ = remoteLoaded_ = enableRemoteRetryInEditor_ = failureWarned_ = false;
    lastMillis_ = INT64_MIN;
    configLoader_.reset();
    fetch_ = HttpConfigFetch();
    nowMillis_ = &ConfigAddressMillis;
    OnConfigLoadedEvent = {};
    onConfigFailedEvent = {};
    onRemoteConfigLoadedEvent = {};
  }

  HandlerList<const ConfigPtr&> OnConfigLoadedEvent;
  HandlerList<> onConfigFailedEvent;
  HandlerList<const ConfigPtr&> onRemoteConfigLoadedEvent;

 private:
  static inline const std::string kNoBody;  // what a failed fetch carried
  engine::Task StartLoad() {
    engine::Log::Info("Start Load Config!");
    engine::RetryBackoff backoff(kRetrySeconds, kMaxRetrySeconds);
    while (!configLoaded_) {
      engine::Task attempt = loadConfig(true);
      co_await attempt;
      if (!configLoaded_) {
        engine::WaitForRetry retry{backoff.Failure()};
        co_await retry;
      }
    }
    engine::Log::Info(engine::LogTag{"config.loaded"}, "Config Loaded!");
    if (OnConfigLoadedEvent.HasHandlers() && config_) OnConfigLoadedEvent.Raise("OnConfigLoaded", config_);

    if (onRemoteConfigLoadedEvent.HasHandlers()) {
      if (remoteLoaded_) {
        onRemoteConfigLoadedEvent.Raise("onRemoteConfigLoaded", config_);
        PublishGameConfig(config_);
        co_return;
      }
      engine::Log::Info("Start Load Remote Config!");
      engine::RetryBackoff remoteBackoff(kRemoteRetrySeconds, kMaxRetrySeconds);
      while (!remoteLoaded_) {
        engine::Task attempt = loadConfig(false);
        co_await attempt;
        if (!remoteLoaded_) {
          engine::WaitForRetry retry{remoteBackoff.Failure()};
          co_await retry;
        }
      }
      engine::Log::Info(engine::LogTag{"config.remote_loaded"}, "Remote Config Loaded!");
      PublishGameConfig(config_);
      onRemoteConfigLoadedEvent.Raise("onRemoteConfigLoaded", config_);
      co_return;
    }
    if (!remoteLoaded_) {
      engine::Log::Info("Start Load Remote Config!");
      engine::Log::Info(engine::LogTag{"config.remote_loaded"}, "Remote Config Loaded!");
    }
    PublishGameConfig(config_);
  }

  // One attempt: the remote document, else (with readLocal) the local copy.
  engine::Task loadConfig(bool readLocal) {
    const char* flag = readLocal ? "True" : "False";
    engine::Log::Info(std::string("Load Config. ReadLocal=") + flag);
    std::string error;
    std::shared_ptr<PendingConfigReply> pending = loadRemoteConfig(error);
    if (pending) {
      if (!pending->done()) {
        engine::WaitUntil arrived{[reply = pending.get()] { return reply->done(); }};
        co_await arrived;
      }
      const ConfigReply& reply = pending->reply();
      const std::string& body = reply.body ? *reply.body : kNoBody;
      if (!body.empty()) {
        tl::expected<GameConfigGroup<T>, std::string> group = GameConfigGroup<T>::Parse(body);
        if (group) {
          configLoaded_ = true;
          remoteLoaded_ = true;
          failureWarned_ = false;
          engine::Log::Info("config text: " + std::to_string(body.size()) + " bytes (remote)");
          engine::Task parsing = ParseConfig(std::move(*group), body);
          co_await parsing;
          co_return;
        }
        error = "the remote configuration is unusable: " + group.error();
      } else {
        error = reply.body ? std::string("the remote configuration is empty") : reply.body.error();
      }
      engine::Log::Info("text: " + std::to_string(body.size()) + " bytes");
    }
    engine::Log::Info("error:" + error);
    // A server that stays away is reported once per outage, not every second.
    const std::string line = error + ", readLocal:" + flag;
    if (pending && pending->reply().onPurpose) {
      engine::Log::Info(line);
    } else if (failureWarned_) {
      engine::Log::Info(line);
    } else {
      engine::Log::Warning(line);
      failureWarned_ = true;
    }
    if (!readLocal) co_return;

    const std::string local = LoadLocalGameConfigText();
    tl::expected<GameConfigGroup<T>, std::string> group = local.empty()
                                                              ? tl::make_unexpected(std::string("no local copy"))
                                                              : GameConfigGroup<T>::Parse(local);
    if (!group) {
      if (!local.empty())
        engine::Log::Error(engine::LogTag{"config.local_copy_unusable"},
                           "the local gameconfig is unusable: " + group.error());
      engine::Log::Error(engine::LogTag{"config.load_failed"}, "load config fail!" + error);
      configLoaded_ = false;
      onFail();
      co_return;
    }
    configLoaded_ = true;
    engine::Log::Info(engine::LogTag{"config.local_copy_used"}, "use local gameconfig!");
    engine::Log::Info("config text: " + std::to_string(local.size()) + " bytes (local)");
    engine::Task parsing = ParseConfig(std::move(*group), local);
    co_await parsing;
  }

  // Lets the second source replace the document, then chooses by label.
  engine::Task ParseConfig(GameConfigGroup<T> group, std::string text) {
    if (configLoader_ && group.enableConfigLoader) {
      engine::Log::Info("Start load config from thirdparty config loader!");
      std::string other;
      bool answered = false;
      try {
        engine::Task loading = configLoader_->loadConfig(text, group.configLoaderTimeout);
        co_await loading;
        other = configLoader_->getConfig();
        answered = true;
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("thirdparty config loader failed: ") + e.what());
      } catch (...) {
        engine::Log::Error("thirdparty config loader failed");
      }
      if (answered) {
        engine::Log::Info("Config load from thirdparty config loader: " + std::to_string(other.size()) + " bytes");
        tl::expected<GameConfigGroup<T>, std::string> second = GameConfigGroup<T>::Parse(other);
        if (!second) {
          engine::Log::Error("thirdparty config is unusable: " + second.error());
        } else if (!second->configs.empty()) {
          group = std::move(*second);
        }
      }
    }
    configGroup_ = std::move(group);

    const std::optional<std::string> stored = ReadUserLabel();
    engine::Log::Info("UserLabel:" + stored.value_or(""));
    const T* chosen = configGroup_.GetConfigByLabel(stored);
    if (chosen == nullptr) {
      engine::Log::Warning(engine::LogTag{"config.no_configs"},
                           "the configuration document has no configs; the defaults stand");
      config_ = std::make_shared<const T>();
      co_return;
    }
    config_ = std::make_shared<const T>(*chosen);
    StoreUserLabel(config_->getUserLabel());
    engine::Log::Info("UserLabel:" + config_->getUserLabel());
  }

  // Starts the GET; nullptr with `error` set when there is no usable address.
  std::shared_ptr<PendingConfigReply> loadRemoteConfig(std::string& error) {
    int64_t millis = nowMillis_ ? nowMillis_() : 0;
    // Two fetches never share an address, even within one millisecond.
    if (millis <= lastMillis_) millis = lastMillis_ + 1;
    lastMillis_ = millis;
    const tl::expected<std::string, std::string> built = BuildConfigAddress(remoteURL_, millis);
    if (!built) error = built.error();
    const std::string address = built.value_or(std::string());
    if (address.empty()) return nullptr;
    engine::Log::Info("config url:" + address);
    if (!fetch_) {
      error = "no way to fetch the configuration";
      return nullptr;
    }
    std::shared_ptr<PendingConfigReply> pending = fetch_(address);
    if (!pending) error = "the configuration request could not be started";
    return pending;
  }

  void onFail() {
    if (onConfigFailedEvent.HasHandlers()) onConfigFailedEvent.Raise("onConfigFailed");
  }

  ConfigPtr config_;
  GameConfigGroup<T> configGroup_;
  std::string remoteURL_;
  bool configLoaded_ = false;
  bool remoteLoaded_ = false;
  bool enableRemoteRetryInEditor_ = false;
  bool failureWarned_ = false;
  int64_t lastMillis_ = INT64_MIN;
  std::shared_ptr<ThirdPartyConfigLoader> configLoader_;
  ConfigFetch fetch_;
  std::function<int64_t()> nowMillis_;
};

}  // namespace OrvoGames::Config
