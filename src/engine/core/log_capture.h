#pragma once
// Records log lines while alive; tests use it to check what was logged.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

struct LogLine {
  LogType type;
  std::string tag;  // empty for an untagged line
  std::string message;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // Number of lines of this type whose text contains `fragment`.
  int Count(LogType type, const std::string& fragment = "") const;
  // Number of lines of this type with this tag.
  int Count(LogType type, LogTag tag) const;
  bool Contains(const std::string& fragment) const;
  bool Contains(LogTag tag) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int handle_;
};

}  // namespace engine
