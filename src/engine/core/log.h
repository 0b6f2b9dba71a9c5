#pragma once
// The app log: info / warning / error / exception lines with a subscriber list.
// Subscribers may be called from any thread (the thread that logged) and are
// never called while the log holds its lock, so a subscriber may log itself.
// A line may carry a tag: a stable name for what it reports, which tests and
// tools match instead of the wording.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

const char* LogTypeName(LogType type);

// Dotted lower_snake_case, subsystem first ("config.wrong_type"); empty for
// an untagged line. Once tests or tools match a tag, it stays as it is.
class LogTag {
 public:
  constexpr LogTag() = default;
  explicit constexpr LogTag(std::string_view name) : name_(name) {}
  constexpr std::string_view Name() const { return name_; }
  constexpr bool Empty() const { return name_.empty(); }
  friend constexpr bool operator==(LogTag a, LogTag b) { return a.name_ == b.name_; }

 private:
  std::string_view name_;
};

// One logged line, valid only during the subscriber's call.
struct LogRecord {
  LogType type;
  LogTag tag;
  std::string_view message;
  std::string_view stackTrace;
};

using LogHandler = std::function<void(const LogRecord& record)>;

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message, std::string_view stackTrace = {});
  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
  static void Info(LogTag tag, std::string_view message);
  static void Warning(LogTag tag, std::string_view message);
  static void Error(LogTag tag, std::string_view message);
  static void Write(LogType type, LogTag tag, std::string_view message, std::string_view stackTrace = {});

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
