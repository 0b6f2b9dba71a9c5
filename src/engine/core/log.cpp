/*
 * Turns each logged line into an optional echo on stderr and a call to every subscriber. The Info,
 * Warning, Error and Exception shorthands all end in the tagged Write, which echoes first and then
 * hands one LogRecord to the handlers on the calling thread. A single function-local static holds
 * the subscriber list, guarded by a mutex, and the echo settings, kept as atomics so that Write
 * can test them without locking.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Subscriber {
  int handle;
  LogHandler handler;
};

struct LogState {
  std::mutex mutex;
  std::vector<Subscriber> subscribers;
  int nextHandle = 1;
  std::atomic<int> echoLevel{static_cast<int>(LogType::Warning)};
  std::atomic<bool> echoEnabled{true};
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Info:
      return "info";
    case LogType::Warning:
      return "warning";
    case LogType::Error:
      return "error";
    case LogType::Exception:
      return "exception";
  }
  return "?";
}

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
  Write(LogType::Exception, message, stackTrace);
}

void Log::Info(LogTag tag, std::string_view message) { Write(LogType::Info, tag, message); }
void Log::Warning(LogTag tag, std::string_view message) { Write(LogType::Warning, tag, message); }
void Log::Error(LogTag tag, std::string_view message) { Write(LogType::Error, tag, message); }

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  Write(type, LogTag{}, message, stackTrace);
}

void Log::Write(LogType type, LogTag tag, std::string_view message, std::string_view stackTrace) {
  LogState& state = State();
  // LogType counts up from Info = 0, so with the default Warning (1) an Info line gives 0 >= 1 and
  // stays off stderr. Subscribers still receive it.
  if (state.echoEnabled.load() && static_cast<int>(type) >= state.echoLevel.load()) {
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
  }
  // The mutex is not recursive: a handler that logs, subscribes or unsubscribes would deadlock if
  // it ran under the lock.
  std::vector<Subscriber> copy;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    copy = state.subscribers;
  }
  const LogRecord record{type, tag, message, stackTrace};
  for (const Subscriber& s : copy) s.handler(record);
}

int Log::Subscribe(LogHandler handler) {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  const int handle = state.nextHandle++;
  state.subscribers.push_back({handle, std::move(handler)});
  return handle;
}

void Log::Unsubscribe(int handle) {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // An unknown or already removed handle matches nothing.
  std::erase_if(state.subscribers, [handle](const Subscriber& s) { return s.handle == handle; });
}

void Log::SetEchoLevel(LogType minimum) { State().echoLevel.store(static_cast<int>(minimum)); }
void Log::SetEchoEnabled(bool enabled) { State().echoEnabled.store(enabled); }

}  // namespace engine
