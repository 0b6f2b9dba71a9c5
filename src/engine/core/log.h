#pragma once
// The app log: info / warning / error / exception lines with a subscriber list.
// Subscribers may be called from any thread (the thread that logged) and are
// never called while the log holds its lock, so a subscriber may log itself.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

const char* LogTypeName(LogType type);

using LogHandler = std::function<void(LogType type, const std::string& message, const std::string& stackTrace)>;

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message, std::string_view stackTrace = {});
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

  // Returns a handle for Unsubscribe.
  static int Subscribe(LogHandler handler);
  static void Unsubscribe(int handle);

  // Lines at or above this level are echoed to stderr (default: Warning).
  // Tests and the headless runner may raise or lower it.
  static void SetEchoLevel(LogType minimum);
  static void SetEchoEnabled(bool enabled);
};

}  // namespace engine

// Bad input is handled where it enters: log why and return a safe value.
#define RF_FAIL_COND_V_MSG(cond, value, msg) \
  do {                                       \
    if (cond) {                              \
      ::engine::Log::Warning(msg);           \
      return value;                          \
    }                                        \
  } while (0)
