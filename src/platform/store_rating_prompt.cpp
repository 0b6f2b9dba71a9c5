/*
 * Passes the fixed rating text to the hook when one is set, otherwise logs it.
 */
#include "platform/store_rating_prompt.h"

#include "engine/core/log.h"

namespace ringfall::platform {

void StoreRatingPrompt::Show() {
  if (onShow) {
    onShow(kText);
    return;
  }
  engine::Log::Info(std::string("[GamePlugin] rating prompt: ") + kText);
}

}  // namespace ringfall::platform
