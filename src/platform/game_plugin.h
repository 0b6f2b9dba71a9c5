#pragma once
// The store-rating prompt. On desktop it is a message to the player that the
// interface shows through `onCommentPrompt`; with no interface attached it is
// a log line. Calls only the engine's log.

#include <functional>
#include <string>

class GamePlugin {
 public:
  static constexpr const char* kCommentPromptText = "Enjoying Ringfall? Please rate it in the store.";

  // Asked for by the finish screen at the configured level.
  static void showCommentPrompt();

  static inline std::function<void(const std::string& message)> onCommentPrompt;
};
