/*
 * Gives the fixed rating text to the hook when one is set, and otherwise logs it.
 */
#include "platform/game_plugin.h"

#include "engine/core/log.h"

void GamePlugin::showCommentPrompt() {
  if (onCommentPrompt) {
    onCommentPrompt(kCommentPromptText);
    return;
  }
  engine::Log::Info(std::string("[GamePlugin] rating prompt: ") + kCommentPromptText);
}
