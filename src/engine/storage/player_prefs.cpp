/*
 * Puts one process-wide store behind static calls: a call takes the lock, finds the open database
 * and hands the work to it. Getters go through Read and setters through Write, which turn the
 * database's outcomes into defaults, return values and log lines. When a file cannot be opened, or
 * a write to it fails, an in-memory database takes its place and savingProblem keeps the reason
 * until the next Open or Close. Functions that log declare their DeferredLog before the lock
 * guard: locals are destroyed in reverse order, so the lock is released before the lines go out.
 */
#include "engine/storage/player_prefs.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/prefs_database.h"
#include "engine/storage/prefs_file_aside.h"

namespace engine {
namespace {

// Log lines gathered under the store's lock and written once it is released,
// so a log subscriber may itself use the store.
class DeferredLog {
 public:
  DeferredLog() = default;
  // A copy would write the same lines a second time when it is destroyed.
  DeferredLog(const DeferredLog&) = delete;
  DeferredLog& operator=(const DeferredLog&) = delete;
  ~DeferredLog() {
    for (const auto& [type, text] : lines_) Log::Write(type, text);
  }
  void Add(LogType type, std::string text) { lines_.emplace_back(type, std::move(text)); }

 private:
  std::vector<std::pair<LogType, std::string>> lines_;
};

struct PrefsState {
  // Guards the fields below. It is not recursive, so helpers called with it held, such as Db and
  // StopSaving, must not lock it again.
  std::mutex mutex;
  std::unique_ptr<PrefsDatabase> db;
  std::string path;
  // Why progress is not being saved (the file could not be used, or a write
  // failed); empty while saving works or no file was asked for.
  std::string savingProblem;
};

constexpr const char* kNotSaved = "progress is kept in memory and NOT saved";

// The function-local static is built on the first call, and C++ makes that safe when several
// threads arrive at once.
PrefsState& State() {
  static PrefsState state;
  return state;
}

std::unique_ptr<PrefsDatabase> OpenMemory(DeferredLog& log) {
  auto opened = PrefsDatabase::Open("");
  if (!opened) {
    log.Add(LogType::Error, "[PlayerPrefs] in-memory store failed: " + opened.error().message);
    return nullptr;
  }
  return std::move(opened->db);
}

// The open database, opening an in-memory one when none is; null only when
// SQLite cannot even allocate one. Called with the lock held.
PrefsDatabase* Db(PrefsState& state, DeferredLog& log) {
  if (!state.db) {
    state.db = OpenMemory(log);
    // The fresh store has no file behind it, and Write relies on an empty path to know that.
    state.path.clear();
  }
  return state.db.get();
}

// The file's database, or the problem that keeps this run from saving (logged).
tl::expected<std::unique_ptr<PrefsDatabase>, std::string> OpenFile(const std::string& path, DeferredLog& log) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // The size has to be read before the database is opened, because SQLite writes its own content
  // into an empty file. A missing file fails the first test and is not reported as empty.
  const bool empty = std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec;

  auto opened = PrefsDatabase::Open(path);
  if (opened) {
    if (!opened->warning.empty()) log.Add(LogType::Warning, "[PlayerPrefs] " + path + ": " + opened->warning);
    if (empty) log.Add(LogType::Info, "[PlayerPrefs] " + path + " was empty (0 bytes): a new profile starts");
    return std::move(opened->db);
  }
  // Trouble with a sound file (in use, no permission, read-only, full disk):
  // the file stays exactly as it is for a later run.
  const PrefsOpenError error = opened.error().kind;
  if (error == PrefsOpenError::Busy || error == PrefsOpenError::Trouble) {
    const std::string problem =
        path + (error == PrefsOpenError::Busy ? " is in use by another process (" : " cannot be used (") +
        opened.error().message + ")";
    log.Add(LogType::Error, "[PlayerPrefs] " + problem + "; it is left as it is, and this run's " + kNotSaved +
                                " (playing on in memory)");
    return tl::make_unexpected(problem);
  }
  // Only a BadFile error gets this far. With nothing at the path there is nothing to move, and the
  // failure is reported below as a file that cannot be created.
  if (std::filesystem::exists(path, ec)) {
    const auto aside = MovePrefsFileAside(path);
    if (!aside) {
      const std::string problem = path + " is damaged (" + opened.error().message + ") and could not be moved aside (" +
                                  aside.error() + ")";
      log.Add(LogType::Error, "[PlayerPrefs] " + problem + "; this run's " + kNotSaved + " (playing on in memory)");
      return tl::make_unexpected(problem);
    }
    log.Add(LogType::Error, "[PlayerPrefs] " + path + " is unusable (" + opened.error().message + "); moved aside to " +
                                *aside + ", starting a fresh store");
    // The path is free now, so this creates a new file. If that fails too, opened holds the second
    // error, and that is the one the message below quotes.
    opened = PrefsDatabase::Open(path);
    if (opened) return std::move(opened->db);
  }
  const std::string problem = "cannot create " + path + " (" + opened.error().message + ")";
  log.Add(LogType::Error, "[PlayerPrefs] " + problem + "; this run's " + kNotSaved + " (playing on in memory)");
  return tl::make_unexpected(problem);
}

// After a failed write the run goes on from an in-memory copy of the store
// with the write in it: one error line, not one per key.
bool StopSaving(PrefsState& state, DeferredLog& log, const std::string& key, const PrefsValue& value) {
  // This pointer is valid only until state.db is replaced near the end, so everything needed from
  // the old database is read before then.
  PrefsDatabase* file = state.db.get();
  std::vector<std::pair<std::string, PrefsValue>> all;
  int skipped = 0;
  file->All(&all, &skipped);
  const std::string why = file->LastError();
  std::unique_ptr<PrefsDatabase> memory = OpenMemory(log);
  // Nothing in the state has changed yet: the file's database stays in place and the next write
  // tries it again.
  if (!memory) return false;
  for (const auto& [k, v] : all) memory->Set(k, v);
  // The failed write goes in last so that it wins over the older value copied from the file: with
  // 3 stored and a failed write of 4, the copy receives 3, then 4.
  const bool written = memory->Set(key, value);
  state.savingProblem = "saving to " + state.path + " failed (" + why + ")";
  log.Add(LogType::Error, "[PlayerPrefs] " + state.savingProblem + " at key '" + key + "'; from now on this run's " +
                              kNotSaved + " (playing on in memory)");
  state.db = std::move(memory);
  return written;
}

// T must be one of PrefsValue's alternatives. Types are matched exactly and never converted: after
// SetInt stores 1 under a key, GetFloat with default 0.5 returns 0.5 and logs a warning.
template <typename T>
T Read(const std::string& key, T defaultValue) {
  DeferredLog log;
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  PrefsDatabase* db = Db(state, log);
  if (!db) return defaultValue;
  PrefsValue value;
  switch (db->Get(key, &value)) {
    case PrefsDatabase::Read::Found:
      break;
    case PrefsDatabase::Read::Absent:
      // A key that was never stored is an ordinary case, so it is the one default returned without
      // a log line.
      return defaultValue;
    case PrefsDatabase::Read::Unusable:
      log.Add(LogType::Warning, "[PlayerPrefs] key '" + key + "' holds an unusable value; default used");
      return defaultValue;
    case PrefsDatabase::Read::Damaged:
      log.Add(LogType::Warning, "[PlayerPrefs] key '" + key + "' fails its checksum (damaged); default used");
      return defaultValue;
    case PrefsDatabase::Read::Failed:
      log.Add(LogType::Error, "[PlayerPrefs] key '" + key + "': " + db->LastError());
      return defaultValue;
  }
  if (const T* v = std::get_if<T>(&value)) return *v;
  log.Add(LogType::Warning, "[PlayerPrefs] key '" + key + "' holds a value of type " + PrefsValueKindName(value) +
                                ", asked as " + PrefsValueKindName(PrefsValue(T{})) + "; default used");
  return defaultValue;
}

// True means the store holds the value, which may be in memory only: when a file write fails,
// StopSaving still returns true if its copy took the value. SavingProblem tells the two cases
// apart.
bool Write(const std::string& key, const PrefsValue& value) {
  DeferredLog log;
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  PrefsDatabase* db = Db(state, log);
  if (!db) return false;
  if (db->Set(key, value)) return true;
  // With no file behind the store there is nothing to fall back from, so the write is simply
  // refused.
  if (state.path.empty()) {
    log.Add(LogType::Error, "[PlayerPrefs] key '" + key + "': " + db->LastError());
    return false;
  }
  return StopSaving(state, log, key, value);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
  DeferredLog log;
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // The old database is closed before the new one is opened, so reopening the same path never has
  // two connections from this store on one file.
  state.db.reset();
  state.path.clear();
  state.savingProblem.clear();
  if (path.empty()) {
    state.db = OpenMemory(log);
    return true;
  }
  auto opened = OpenFile(path, log);
  if (!opened) {
    state.savingProblem = opened.error();
    state.db = OpenMemory(log);
    return false;
  }
  state.db = std::move(*opened);
  // Set only after the file has opened; when Open falls back to memory, Path stays empty.
  state.path = path;
  return true;
}

// Dropping the database finalizes its statements and closes its connection. Values set after this
// go to a new in-memory store, which the next Open discards.
void PlayerPrefs::Close() {
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.db.reset();
  state.path.clear();
  state.savingProblem.clear();
}

// Returns a copy made under the lock, since another thread may change the text right after.
std::string PlayerPrefs::SavingProblem() {
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.savingProblem;
}

std::string PlayerPrefs::Path() {
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.path;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Read<int>(key, defaultValue); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Read<float>(key, defaultValue); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Read<std::string>(key, defaultValue);
}

bool PlayerPrefs::SetInt(const std::string& key, int value) { return Write(key, value); }

bool PlayerPrefs::SetFloat(const std::string& key, float value) {
  // SQLite would store NaN as NULL, which no read could return.
  RF_FAIL_COND_V_MSG(std::isnan(value), false, "[PlayerPrefs] NaN refused for key '" + key + "'");
  return Write(key, value);
}

bool PlayerPrefs::Set(const std::string& key, const PrefsValue& value) {
  // Floats take the SetFloat route so that its NaN check covers this entry point too.
  if (const float* f = std::get_if<float>(&value)) return SetFloat(key, *f);
  return Write(key, value);
}

std::vector<std::pair<std::string, PrefsValue>> PlayerPrefs::Snapshot() {
  DeferredLog log;
  std::vector<std::pair<std::string, PrefsValue>> all;
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  PrefsDatabase* db = Db(state, log);
  if (!db) return all;
  int skipped = 0;
  // When the listing fails partway, the rows read before the failure are still returned.
  if (!db->All(&all, &skipped)) log.Add(LogType::Error, "[PlayerPrefs] listing the keys: " + db->LastError());
  if (skipped > 0) {
    log.Add(LogType::Warning,
            "[PlayerPrefs] " + std::to_string(skipped) + " key(s) with unusable or damaged values left out");
  }
  return all;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) { return Write(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
  DeferredLog log;
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  PrefsDatabase* db = Db(state, log);
  if (!db) return false;
  PrefsValue ignored;
  const PrefsDatabase::Read read = db->Get(key, &ignored);
  if (read == PrefsDatabase::Read::Failed) {
    log.Add(LogType::Error, "[PlayerPrefs] key '" + key + "': " + db->LastError());
  }
  // A row whose value cannot be decoded still counts as present, so this can be true while a
  // getter returns its default. A damaged value or a failed read answers false.
  return read == PrefsDatabase::Read::Found || read == PrefsDatabase::Read::Unusable;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  DeferredLog log;
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  PrefsDatabase* db = Db(state, log);
  // Deleting an absent key is no error, as SQLite reports success for zero rows. A real failure is
  // only logged and, unlike in Write, does not switch the store to memory.
  if (db && !db->Delete(key)) log.Add(LogType::Error, "[PlayerPrefs] key '" + key + "': " + db->LastError());
}

void PlayerPrefs::DeleteAll() {
  DeferredLog log;
  PrefsState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  PrefsDatabase* db = Db(state, log);
  if (db && !db->DeleteAll()) log.Add(LogType::Error, "[PlayerPrefs] " + db->LastError());
}

}  // namespace engine
