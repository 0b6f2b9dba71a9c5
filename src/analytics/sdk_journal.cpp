/*
 * Keeps one open stream per journal name, with all access under one mutex. Append opens the stream
 * on first use and buffers the line, Flush pushes the buffers out, and SetDirectory closes
 * everything so later lines open files in the new folder.
 */
#include "analytics/sdk_journal.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/log.h"

namespace OrvoGames::Tracking {
namespace {

struct JournalState {
  std::mutex mutex;
  std::string directory;
  std::map<std::string, std::FILE*, std::less<>> files;
  bool failed = false;  // the folder could not be used; logged once
};

// Never deleted, so it outlives static destruction; streams still open are flushed by the C
// library at normal exit.
JournalState& State() {
  static JournalState* state = new JournalState();
  return *state;
}

void CloseAll(JournalState& s) {
  for (auto& [name, file] : s.files) std::fclose(file);
  s.files.clear();
}

// The caller holds the mutex. Open streams are looked up first, so a failure blocks only new
// files, until SetDirectory clears the flag.
std::FILE* Open(JournalState& s, std::string_view name) {
  const auto it = s.files.find(name);
  if (it != s.files.end()) return it->second;
  if (s.directory.empty() || s.failed) return nullptr;
  std::error_code ec;
  // The error code is not checked here, because an unusable folder shows up as a failed fopen.
  std::filesystem::create_directories(s.directory, ec);
  const std::string path = (std::filesystem::path(s.directory) / std::string(name)).string();
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) {
    s.failed = true;
    engine::Log::Warning("[Analytics] cannot write the SDK journal " + path);
    return nullptr;
  }
  // Must come before the first write to the stream. The buffer is 65536 bytes; more than that
  // between flushes is written early.
  std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
  s.files.emplace(std::string(name), file);
  return file;
}

}  // namespace

void SdkJournal::SetDirectory(const std::string& directory) {
  JournalState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Closing first sends lines still buffered to the old folder.
  CloseAll(s);
  s.directory = directory;
  s.failed = false;
}

std::string SdkJournal::directory() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().directory;
}

std::string SdkJournal::PathOf(std::string_view file) {
  std::lock_guard<std::mutex> lock(State().mutex);
  if (State().directory.empty()) return {};
  return (std::filesystem::path(State().directory) / std::string(file)).string();
}

void SdkJournal::Append(std::string_view file, std::string_view jsonObject) {
  JournalState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::FILE* out = Open(s, file);
  if (!out) return;
  std::fwrite(jsonObject.data(), 1, jsonObject.size(), out);
  std::fputc('\n', out);
}

void SdkJournal::Flush() {
  JournalState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (auto& [name, file] : s.files) std::fflush(file);
}

}  // namespace OrvoGames::Tracking
