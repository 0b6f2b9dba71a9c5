// The published configuration is read from other threads (error reports,
// analytics) while the main thread publishes: readers see either nothing or
// a whole record, and listeners run outside the helper's lock.

#include "config/game_config_helper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "config/orvo_game_config.h"

namespace {

using Config::OrVoGameConfig;
using OrvoGames::Config::GameConfigHelper;
using OrvoGames::Config::IGameConfig;

TEST(GameConfigHelperThreads, ReadersSeeWholeRecordsWhilePublishing) {
  GameConfigHelper::SetGameConfig(nullptr);
  std::atomic<bool> stop{false};
  std::atomic<int> seen{0};
  std::atomic<int> started{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      started.fetch_add(1);
      while (!stop.load()) {
        if (auto config = GameConfigHelper::GetRemoteConfig<OrVoGameConfig>()) {
          // A record is published whole: its two fields always agree.
          if (config->noAdTipsNum != config->openPromptLevel) ADD_FAILURE() << "torn record";
          seen.fetch_add(1);
        }
        (void)GameConfigHelper::IsRemoteConfigLoaded();
      }
    });
  }
  int published = 0;
  const int id = GameConfigHelper::AddPublishedListener([&](const std::shared_ptr<const IGameConfig>& config) {
    // A listener may read the helper again: it is not called under its lock.
    if (GameConfigHelper::GetRemoteConfig<IGameConfig>() != config) ADD_FAILURE() << "listener saw another record";
    ++published;
  });
  while (started.load() < 3) std::this_thread::yield();
  for (int i = 0; i < 2000; ++i) {
    auto config = std::make_shared<OrVoGameConfig>();
    config->noAdTipsNum = config->openPromptLevel = i;
    GameConfigHelper::SetGameConfig(std::move(config));
  }
  // The last record stays published, so every reader gets to see one.
  const int before = seen.load();
  while (seen.load() < before + 3) std::this_thread::yield();
  stop.store(true);
  for (auto& t : readers) t.join();
  GameConfigHelper::RemovePublishedListener(id);
  GameConfigHelper::SetGameConfig(nullptr);
  EXPECT_EQ(published, 2000);
  EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
}

}  // namespace
