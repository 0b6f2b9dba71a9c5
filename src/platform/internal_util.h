#pragma once
// Device services the game asks for: vibration. `InternalUtil` is the
// platform utility object (one instance, made on first use); `AndroidUtil`
// is its Android form, which forwards to a bridge object of the Java side.
// On desktop a vibration is a log line plus an optional hook the window uses
// to shake. Calls only the engine's log.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class InternalUtil {
 public:
  virtual ~InternalUtil() = default;

  // Runs the instance's OnInitialize(); the tower controller calls it when
  // its scene starts.
  static void Initialize();
  static InternalUtil& Instance();

  virtual void OnInitialize();
  // The game asks for 20 ms, delay 0, repeat -1 (once). True when the
  // request went to the device.
  virtual bool vibrate_start(int milliseconds, int delay, int repeat);
  virtual void vibrate_stop();

  // Called by the desktop variant on every vibration request.
  static inline std::function<void(int milliseconds, int delay, int repeat)> onVibrate;
};

// A Java object reached through the engine's bridge: a method by name with
// integer arguments.
class BridgeObject {
 public:
  virtual ~BridgeObject() = default;
  virtual void Call(const std::string& method, const std::vector<int>& args) = 0;
};

class AndroidUtil : public InternalUtil {
 public:
  bool vibrate_start(int milliseconds, int delay, int repeat) override;
  void vibrate_stop() override;

  // The Android vibration service; unbound unless the platform binds one,
  // and then every request does nothing.
  std::shared_ptr<BridgeObject> _vibrateUtil;
};
