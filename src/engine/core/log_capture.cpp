/*
 * Collects log lines by subscribing in the constructor and unsubscribing in the destructor. The
 * handler may run on whichever thread logs, so the handler and each query take the same mutex.
 * Lines returns a copy that later logging does not change.
 */
#include "engine/core/log_capture.h"

namespace engine {

LogCapture::LogCapture() {
  handle_ = Log::Subscribe([this](const LogRecord& record) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The record's views end with this call, so tag and text are copied into strings.
    lines_.push_back({record.type, std::string(record.tag.Name()), std::string(record.message)});
  });
}

LogCapture::~LogCapture() { Log::Unsubscribe(handle_); }

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

int LogCapture::Count(LogType type, const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const LogLine& line : lines_) {
    // An empty fragment is found in every message, so the default argument counts all lines of the
    // type.
    if (line.type == type && line.message.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

int LogCapture::Count(LogType type, LogTag tag) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const LogLine& line : lines_) {
    // An empty tag counts the untagged lines.
    if (line.type == type && line.tag == tag.Name()) ++n;
  }
  return n;
}

bool LogCapture::Contains(LogTag tag) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const LogLine& line : lines_) {
    if (line.tag == tag.Name()) return true;
  }
  return false;
}

bool LogCapture::Contains(const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const LogLine& line : lines_) {
    if (line.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace engine
