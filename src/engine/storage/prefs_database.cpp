#include "engine/storage/prefs_database.h"

#include <sqlite3.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

// Values keep the storage class they were bound with: the column has no
// declared type, so SQLite never converts between int, real and text.
// `crc` is the value's checksum; stores made before it existed get the
// column, and their rows their checksums, when they are first opened.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value, crc INTEGER) WITHOUT ROWID";

// Only what SQLite itself calls damage makes a file "bad"; anything else
// (permission, read-only, full disk, I/O) is trouble with a sound file.
PrefsOpenError ClassifyOpenFailure(int rc) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return PrefsOpenError::Busy;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return PrefsOpenError::BadFile;
  return PrefsOpenError::Trouble;
}

uint32_t Crc32(uint32_t crc, const void* data, size_t size) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  const auto* p = static_cast<const unsigned char*>(data);
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

// A column read as the store's value: false for NULL, blobs and numbers
// out of range.
bool DecodeValue(sqlite3_value* v, PrefsValue* out) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 i = sqlite3_value_int64(v);
      if (i < INT_MIN || i > INT_MAX) return false;
      *out = static_cast<int>(i);
      return true;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_value_double(v);
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return false;
      *out = static_cast<float>(d);
      return true;
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      const int bytes = sqlite3_value_bytes(v);
      *out = text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
      return true;
    }
    default:
      return false;
  }
}

// A NULL checksum (a row another program wrote) is taken as it is.
bool ChecksumMatches(const std::string& key, const PrefsValue& value, sqlite3_value* crc) {
  if (sqlite3_value_type(crc) == SQLITE_NULL) return true;
  return sqlite3_value_int64(crc) == static_cast<sqlite3_int64>(PrefsChecksum(key, value));
}

// prefs_crc(key, value): the checksum, for the one-time upgrade of old stores.
void ChecksumFunction(sqlite3_context* context, int, sqlite3_value** args) {
  const auto* k = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  const std::string key = k ? std::string(k, static_cast<size_t>(sqlite3_value_bytes(args[0]))) : std::string();
  PrefsValue value;
  if (!DecodeValue(args[1], &value)) {
    sqlite3_result_null(context);
    return;
  }
  sqlite3_result_int64(context, static_cast<sqlite3_int64>(PrefsChecksum(key, value)));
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

tl::expected<PrefsOpened, PrefsOpenFailure> PrefsDatabase::Open(const std::string& path) {
  std::unique_ptr<PrefsDatabase> self(new PrefsDatabase());
  const bool memory = path.empty();
  auto fail = [](int rc, const std::string& why) {
    return tl::make_unexpected(PrefsOpenFailure{ClassifyOpenFailure(rc), why});
  };
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(memory ? ":memory:" : path.c_str(), &self->db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    return fail(rc, self->db_ ? sqlite3_errmsg(self->db_) : sqlite3_errstr(rc));
  }
  sqlite3_extended_result_codes(self->db_, 1);
  sqlite3_busy_timeout(self->db_, 2000);

  // WAL with synchronous=NORMAL: a commit has written its frames to the WAL
  // file (in the kernel's page cache) before sqlite3_step returns, so a killed
  // process loses no acknowledged write. Only a power cut or OS crash can drop
  // the last commits, never corrupt the file; FULL would fsync every write.
  std::string mode;
  rc = QueryText(self->db_, memory ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(self->db_));
  std::string warning;
  if (!memory && mode != "wal") warning = "WAL mode unavailable, using journal mode '" + mode + "'";
  rc = sqlite3_exec(self->db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(self->db_));

  std::string check;
  rc = QueryText(self->db_, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(self->db_));
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);

  rc = sqlite3_exec(self->db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(self->db_));
  rc = self->AddChecksums();
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(self->db_));
  if (auto prepared = self->Prepare(); !prepared) {
    return tl::make_unexpected(PrefsOpenFailure{PrefsOpenError::BadFile, prepared.error()});
  }
  return PrefsOpened{std::move(self), warning};
}

int PrefsDatabase::AddChecksums() {
  sqlite3_stmt* probe = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT crc FROM prefs LIMIT 0", -1, &probe, nullptr) == SQLITE_OK) {
    sqlite3_finalize(probe);
    return SQLITE_OK;
  }
  // A table of another layout has no key or value column either: Prepare
  // reports it.
  sqlite3_stmt* layout = nullptr;
  const bool ours = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs LIMIT 0", -1, &layout, nullptr) == SQLITE_OK;
  sqlite3_finalize(layout);
  if (!ours) return SQLITE_OK;
  int rc = sqlite3_create_function(db_, "prefs_crc", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &ChecksumFunction,
                                   nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_exec(db_,
                      "BEGIN IMMEDIATE; ALTER TABLE prefs ADD COLUMN crc INTEGER; "
                      "UPDATE prefs SET crc = prefs_crc(key, value); COMMIT;",
                      nullptr, nullptr, nullptr);
}

tl::expected<void, std::string> PrefsDatabase::Prepare() {
  struct {
    const char* sql;
    sqlite3_stmt** stmt;
  } statements[] = {
      {"SELECT value, crc FROM prefs WHERE key = ?1", &get_},
      {"INSERT INTO prefs (key, value, crc) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value, crc = excluded.crc",
       &set_},
      {"DELETE FROM prefs WHERE key = ?1", &delete_},
      {"DELETE FROM prefs", &deleteAll_},
  };
  for (const auto& s : statements) {
    // A table of another layout under our name fails here ("no such column").
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
      return tl::make_unexpected(std::string(sqlite3_errmsg(db_)));
    }
  }
  return {};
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

uint32_t PrefsChecksum(const std::string& key, const PrefsValue& value) {
  uint32_t crc = Crc32(0, key.data(), key.size() + 1);  // with its terminating zero
  if (const int* i = std::get_if<int>(&value)) {
    const std::string text = "i" + std::to_string(*i);
    return Crc32(crc, text.data(), text.size());
  }
  if (const float* f = std::get_if<float>(&value)) {
    uint32_t bits = 0;
    std::memcpy(&bits, f, sizeof bits);
    const unsigned char bytes[5] = {'f', static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    return Crc32(crc, bytes, sizeof bytes);
  }
  const std::string& text = std::get<std::string>(value);
  crc = Crc32(crc, "s", 1);
  return Crc32(crc, text.data(), text.size());
}

PrefsDatabase::Read PrefsDatabase::Get(const std::string& key, PrefsValue* value) {
  StatementReset reset(get_);
  int rc = BindKey(get_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(get_);
  if (rc == SQLITE_DONE) return Read::Absent;
  if (rc != SQLITE_ROW) {
    NoteFailure("read", rc);
    return Read::Failed;
  }
  PrefsValue found;
  if (!DecodeValue(sqlite3_column_value(get_, 0), &found)) return Read::Unusable;
  if (!ChecksumMatches(key, found, sqlite3_column_value(get_, 1))) return Read::Damaged;
  *value = std::move(found);
  return Read::Found;
}

bool PrefsDatabase::All(std::vector<std::pair<std::string, PrefsValue>>* out, int* skipped) {
  out->clear();
  *skipped = 0;
  sqlite3_stmt* all = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value, crc FROM prefs ORDER BY key", -1, &all, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(all);
    if (rc != SQLITE_ROW) break;
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    std::string key = k ? std::string(k, static_cast<size_t>(sqlite3_column_bytes(all, 0))) : std::string();
    PrefsValue value;
    if (DecodeValue(sqlite3_column_value(all, 1), &value) &&
        ChecksumMatches(key, value, sqlite3_column_value(all, 2))) {
      out->emplace_back(std::move(key), std::move(value));
    } else {
      ++*skipped;
    }
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) NoteFailure("list", rc);
  sqlite3_finalize(all);
  return ok;
}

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
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(set_, 3, static_cast<sqlite3_int64>(PrefsChecksum(key, value)));
  if (rc == SQLITE_OK) rc = sqlite3_step(set_);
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
