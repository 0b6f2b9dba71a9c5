#pragma once
// The device's vibration. On desktop a vibration is a log line plus an
// optional hook (a window may shake; tests count them). Calls only the
// engine's log.

#include <functional>

namespace ringfall::platform {

class Vibration {
 public:
  // The tower controller calls it when its scene starts.
  static void Initialize();
  // The game asks for 20 ms, delay 0, repeat -1 (once). True when the
  // request went to the device.
  static bool Start(int milliseconds, int delay, int repeat);
  static void Stop();

  // Called on every vibration request.
  static inline std::function<void(int milliseconds, int delay, int repeat)> onVibrate;
};

}  // namespace ringfall::platform
