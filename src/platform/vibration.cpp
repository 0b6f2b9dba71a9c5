/*
 * Logs start requests and forwards their arguments unchanged to the hook; Start returns true with
 * or without one, and Stop does nothing.
 */
#include "platform/vibration.h"

#include "engine/core/log.h"

namespace ringfall::platform {

void Vibration::Initialize() { engine::Log::Info("[InternalUtil] Initialize ..."); }

bool Vibration::Start(int milliseconds, int delay, int repeat) {
  engine::Log::Info("[InternalUtil] vibrate ...");
  if (onVibrate) onVibrate(milliseconds, delay, repeat);
  return true;
}

void Vibration::Stop() {}

}  // namespace ringfall::platform
