/*
 * Keeps one process-wide configuration pointer and its listeners behind a single mutex. Publishing
 * swaps the pointer and copies the listener list under the lock, then calls the copies after
 * releasing it, so handlers may use the helper themselves.
 */
#include "config/game_config_helper.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace OrvoGames::Config {
namespace {

struct State {
  std::mutex mutex;
  std::shared_ptr<const IGameConfig> published;
  std::vector<std::pair<int, GameConfigHelper::PublishedHandler>> listeners;
  int lastId = 0;
};

State& state() {
  static State* s = new State();  // never destroyed: read from any thread until exit
  return *s;
}

}  // namespace

std::shared_ptr<const IGameConfig> GameConfigHelper::Published() {
  // The returned shared_ptr keeps the record alive for the reader even if another thread publishes
  // a new one meanwhile.
  std::lock_guard lock(state().mutex);
  return state().published;
}

bool GameConfigHelper::IsRemoteConfigLoaded() { return Published() != nullptr; }

void GameConfigHelper::SetGameConfig(std::shared_ptr<const IGameConfig> config) {
  std::vector<std::pair<int, PublishedHandler>> listeners;
  {
    std::lock_guard lock(state().mutex);
    state().published = config;
    // The mutex is not recursive, so calling handlers under it would deadlock one that reads or
    // unsubscribes. The price is that a listener removed after this copy can still be called once
    // more.
    listeners = state().listeners;
  }
  for (const auto& entry : listeners) {
    try {
      entry.second(config);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("configuration published handler failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("configuration published handler failed");
    }
  }
}

int GameConfigHelper::AddPublishedListener(PublishedHandler handler) {
  if (!handler) return 0;
  std::lock_guard lock(state().mutex);
  // Ids start at 1, which leaves 0 free to mean that an empty handler was refused.
  state().listeners.emplace_back(++state().lastId, std::move(handler));
  return state().lastId;
}

void GameConfigHelper::RemovePublishedListener(int id) {
  std::lock_guard lock(state().mutex);
  std::erase_if(state().listeners, [id](const auto& entry) { return entry.first == id; });
}

void GameConfigHelper::ReportWrongType(const char* typeName) {
  engine::Log::Error(std::string("GameConfigHelper: the published configuration is not a ") + typeName);
}

}  // namespace OrvoGames::Config
