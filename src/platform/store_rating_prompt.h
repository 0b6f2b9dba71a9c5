#pragma once
// The store-rating prompt. On desktop it is a message to the player that an
// interface may show through `onShow`; with none attached it is a log line.
// Calls only the engine's log.

#include <functional>
#include <string>

namespace ringfall::platform {

class StoreRatingPrompt {
 public:
  static constexpr const char* kText = "Enjoying Ringfall? Please rate it in the store.";

  // Asked for by the finish screen at the configured level.
  static void Show();

  static inline std::function<void(const std::string& message)> onShow;
};

}  // namespace ringfall::platform
