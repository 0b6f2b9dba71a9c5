/*
 * Stores typed values in an SQLite table, one row per key, through one connection and a set of
 * statements prepared once. Open configures the connection, checks the file, creates the table and
 * prepares the statements; when a step fails, the half-built object is destroyed and the reason is
 * reported as Busy or BadFile, which decides whether the caller may move the file. Get, Set,
 * Delete and DeleteAll bind, step and reset their cached statements, while All prepares its own.
 * Failed calls leave their text in lastError_.
 */
#include "engine/storage/prefs_database.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// Values keep the storage class they were bound with: the column has no
// declared type, so SQLite never converts between int, real and text.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a statement that returns at most one text row; the row's text or "".
int QueryText(sqlite3* db, const char* sql, std::string* text) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    // SQLite owns this text only until the next step, so it is copied before the second one.
    const unsigned char* t = sqlite3_column_text(stmt, 0);
    *text = t ? reinterpret_cast<const char*>(t) : "";
    // A second row means more than one message (quick_check found problems).
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) *text += " ...";
    // One row, several rows and no row all come back as SQLITE_OK; real errors keep their own
    // code.
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    text->clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Makes a cached statement ready for reuse on every way out of a method. Without the reset, a Get
// that stopped on its row would hold a read transaction open and the next bind would fail with
// SQLITE_MISUSE.
class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementReset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

// The key is parameter 1 in each statement that takes one. Its length is passed, so zero bytes
// inside a key do not cut it short.
int BindKey(sqlite3_stmt* stmt, const std::string& key) {
  return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path, PrefsOpenError* error,
                                                   std::string* message) {
  // Held from the start so that a failure return runs the destructor and closes the file before
  // the caller tries to rename it. The constructor is private, which rules out make_unique.
  std::unique_ptr<PrefsDatabase> self(new PrefsDatabase());
  const bool memory = path.empty();
  // `why` is a copy of SQLite's message, taken while the connection that owns the text is still
  // open.
  auto fail = [&](int rc, const std::string& why) -> std::unique_ptr<PrefsDatabase> {
    *error = IsBusy(rc) ? PrefsOpenError::Busy : PrefsOpenError::BadFile;
    *message = why;
    return nullptr;
  };
  // NOMUTEX drops SQLite's own connection lock; it relies on the caller never using the connection
  // from two threads at once.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(memory ? ":memory:" : path.c_str(), &self->db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle carrying the message; it is null only when
    // SQLite could not allocate one.
    return fail(rc, self->db_ ? sqlite3_errmsg(self->db_) : sqlite3_errstr(rc));
  }
  sqlite3_extended_result_codes(self->db_, 1);
  // Waits up to 2000 ms for a lock before giving up, so a brief lock elsewhere is not taken for a
  // file in use. Later reads and writes may block that long too.
  sqlite3_busy_timeout(self->db_, 2000);

  // WAL with synchronous=NORMAL: a commit has written its frames to the WAL
  // file (in the kernel's page cache) before sqlite3_step returns, so a killed
  // process loses no acknowledged write. Only a power cut or OS crash can drop
  // the last commits, never corrupt the file; FULL would fsync every write.
  std::string mode;
  rc = QueryText(self->db_, memory ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(self->db_));
  message->clear();
  if (!memory && mode != "wal") *message = "WAL mode unavailable, using journal mode '" + mode + "'";
  rc = sqlite3_exec(self->db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(self->db_));

  std::string check;
  rc = QueryText(self->db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(self->db_));
  // Damage can arrive as rows of text with a successful result code, so the text is compared as
  // well. SQLITE_CORRUPT makes `fail` report BadFile.
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);

  // An existing table named prefs is kept whatever its columns are; Prepare is what detects a
  // different layout.
  rc = sqlite3_exec(self->db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(self->db_));
  std::string why;
  if (!self->Prepare(&why)) {
    *message = why;
    *error = PrefsOpenError::BadFile;
    return nullptr;
  }
  *error = PrefsOpenError::None;
  return self;
}

// Stops at the first failure and leaves the remaining statements null, which the destructor can
// finalize harmlessly. The upsert lets Set replace a value without looking it up first.
bool PrefsDatabase::Prepare(std::string* message) {
  struct {
    const char* sql;
    sqlite3_stmt** stmt;
  } statements[] = {
      {"SELECT value FROM prefs WHERE key = ?1", &get_},
      {"INSERT INTO prefs (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
       &set_},
      {"DELETE FROM prefs WHERE key = ?1", &delete_},
      {"DELETE FROM prefs", &deleteAll_},
  };
  for (const auto& s : statements) {
    // A table of another layout under our name fails here ("no such column").
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
      *message = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

PrefsDatabase::~PrefsDatabase() {
  // Statements go before the connection: sqlite3_close_v2 would otherwise keep the file open until
  // the last one is finalized.
  for (sqlite3_stmt* stmt : {get_, set_, delete_, deleteAll_}) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

// sqlite3_errmsg describes the latest call on the connection, so this must run before the
// statement is reset or finalized.
void PrefsDatabase::NoteFailure(const char* what, int rc) {
  lastError_ = std::string(what) + " failed: " + sqlite3_errstr(rc) + " (" + sqlite3_errmsg(db_) + ")";
}

// `value` is written only when the result is Found.
PrefsDatabase::Read PrefsDatabase::Get(const std::string& key, PrefsValue* value) {
  StatementReset reset(get_);
  int rc = BindKey(get_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(get_);
  if (rc == SQLITE_DONE) return Read::Absent;
  if (rc != SQLITE_ROW) {
    NoteFailure("read", rc);
    return Read::Failed;
  }
  switch (sqlite3_column_type(get_, 0)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
      // An integer is never wrapped to fit: 3000000000 is above 2147483647 and reads as Unusable.
      if (v < INT_MIN || v > INT_MAX) return Read::Unusable;
      *value = static_cast<int>(v);
      return Read::Found;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(get_, 0);
      // A finite double such as 1e39 has no float counterpart (FLT_MAX is about 3.4e38), so it is
      // refused before the cast. Values written by Set began as floats and come back exactly.
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return Read::Unusable;
      *value = static_cast<float>(d);
      return Read::Found;
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
      // Asked for after the text, so it is the byte length of that same UTF-8 form.
      const int bytes = sqlite3_column_bytes(get_, 0);
      *value = text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
      return Read::Found;
    }
    default: return Read::Unusable;
  }
}

// Applies the same type and range rules as Get, so a change to one belongs in the other; otherwise
// a listed key could fail to read.
bool PrefsDatabase::All(std::vector<std::pair<std::string, PrefsValue>>* out, int* skipped) {
  out->clear();
  *skipped = 0;
  sqlite3_stmt* all = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &all, nullptr);
  // A failed prepare skips the loop and is reported below, where finalizing the null statement
  // does nothing.
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(all);
    if (rc != SQLITE_ROW) break;
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    std::string key = k ? std::string(k, static_cast<size_t>(sqlite3_column_bytes(all, 0))) : std::string();
    switch (sqlite3_column_type(all, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(all, 1);
        if (v < INT_MIN || v > INT_MAX) {
          ++*skipped;
        } else {
          out->emplace_back(std::move(key), static_cast<int>(v));
        }
        break;
      }
      case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(all, 1);
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
          ++*skipped;
        } else {
          out->emplace_back(std::move(key), static_cast<float>(d));
        }
        break;
      }
      case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        const int bytes = sqlite3_column_bytes(all, 1);
        out->emplace_back(std::move(key), t ? std::string(t, static_cast<size_t>(bytes)) : std::string());
        break;
      }
      default: ++*skipped; break;
    }
  }
  // Only SQLITE_DONE means the table was read to its end. After an error `out` keeps the rows
  // gathered so far.
  const bool ok = rc == SQLITE_DONE;
  if (!ok) NoteFailure("list", rc);
  sqlite3_finalize(all);
  return ok;
}

// The type held in `value` picks the storage class that Get later sees: 2.0f is bound as a real
// and returns as a float, not as the int 2.
bool PrefsDatabase::Set(const std::string& key, const PrefsValue& value) {
  StatementReset reset(set_);
  int rc = BindKey(set_, key);
  if (rc == SQLITE_OK) {
    if (const int* i = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int(set_, 2, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      rc = sqlite3_bind_double(set_, 2, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      rc = sqlite3_bind_text(set_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(set_);
  // Success is SQLITE_DONE, since the statement returns no rows; a failed bind also ends up here.
  if (rc != SQLITE_DONE) {
    NoteFailure("write", rc);
    return false;
  }
  return true;
}

bool PrefsDatabase::Delete(const std::string& key) {
  StatementReset reset(delete_);
  int rc = BindKey(delete_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(delete_);
  // Deleting a key that is not there also ends in SQLITE_DONE and so returns true.
  if (rc != SQLITE_DONE) {
    NoteFailure("delete", rc);
    return false;
  }
  return true;
}

bool PrefsDatabase::DeleteAll() {
  StatementReset reset(deleteAll_);
  const int rc = sqlite3_step(deleteAll_);
  if (rc != SQLITE_DONE) {
    NoteFailure("delete all", rc);
    return false;
  }
  return true;
}

}  // namespace engine
