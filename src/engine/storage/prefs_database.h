#pragma once
// The SQLite file behind the preferences store: one table of typed values by
// key, opened in WAL mode, every statement with bound parameters. Not locked:
// PlayerPrefs serialises the calls. It logs nothing itself: failures are
// described by LastError() so the caller can log once its lock is released.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

#include "engine/storage/prefs_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefsOpenError {
  Busy,     // another process holds the file; it is left alone
  BadFile,  // SQLite finds it corrupt or not a database, or it has another layout
  Trouble,  // the file or its place cannot be used now (permission, read-only,
            // disk full, I/O): it is left alone
};

struct PrefsOpenFailure {
  PrefsOpenError kind;
  std::string message;  // why
};

class PrefsDatabase;

struct PrefsOpened {
  std::unique_ptr<PrefsDatabase> db;
  std::string warning;  // something the store works around, or empty
};

class PrefsDatabase {
 public:
  // An empty path opens an in-memory database.
  static tl::expected<PrefsOpened, PrefsOpenFailure> Open(const std::string& path);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Unusable: the row holds no int, float or string (NULL, a blob, an int
  // beyond 32 bits), which only another program can have written. Damaged:
  // the value does not match the checksum stored with it.
  enum class Read { Found, Absent, Unusable, Damaged, Failed };
  Read Get(const std::string& key, PrefsValue* value);
  // Each call is its own committed transaction. False when SQLite refused it.
  bool Set(const std::string& key, const PrefsValue& value);
  bool Delete(const std::string& key);
  bool DeleteAll();
  // Every key with a usable value, in key order; unusable and damaged rows
  // are counted in `skipped`. False when SQLite refused the read.
  bool All(std::vector<std::pair<std::string, PrefsValue>>* out, int* skipped);
  // What the last failed call ran into.
  const std::string& LastError() const { return lastError_; }

 private:
  PrefsDatabase() = default;
  tl::expected<void, std::string> Prepare();
  // Gives a store made before checksums existed its column and its rows
  // their checksums; an SQLite result code.
  int AddChecksums();
  void NoteFailure(const char* what, int rc);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string lastError_;
};

// The checksum kept with each value: CRC-32 of the key, the value's type and
// the value (ints as decimal text, floats by their bits, strings as bytes).
uint32_t PrefsChecksum(const std::string& key, const PrefsValue& value);

}  // namespace engine
