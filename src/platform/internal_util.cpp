/*
 * Routes vibration requests to an optional hook on desktop or to a bridge object on Android.
 * Initialize() goes through Instance(), so the first call also constructs the shared object.
 */
#include "platform/internal_util.h"

#include "engine/core/log.h"

void InternalUtil::Initialize() { Instance().OnInitialize(); }

InternalUtil& InternalUtil::Instance() {
  // The desktop build; an Android build would make an AndroidUtil here.
  static InternalUtil instance;
  return instance;
}

void InternalUtil::OnInitialize() { engine::Log::Info("[InternalUtil] Initialize ..."); }

bool InternalUtil::vibrate_start(int milliseconds, int delay, int repeat) {
  engine::Log::Info("[InternalUtil] vibrate ...");
  // The result is true with or without a hook.
  if (onVibrate) onVibrate(milliseconds, delay, repeat);
  return true;
}

void InternalUtil::vibrate_stop() {}

// False means no bridge is bound; true means the call was made, not that the device vibrated.
bool AndroidUtil::vibrate_start(int milliseconds, int delay, int repeat) {
  if (!_vibrateUtil) return false;
  _vibrateUtil->Call("start", {milliseconds, delay, repeat});
  return true;
}

void AndroidUtil::vibrate_stop() {
  if (_vibrateUtil) _vibrateUtil->Call("stop", {});
}
