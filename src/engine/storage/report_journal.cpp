#include "engine/storage/report_journal.h"

#include <sqlite3.h>

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY AUTOINCREMENT, sink TEXT NOT NULL,"
    " report_id TEXT NOT NULL, body BLOB NOT NULL)";

}  // namespace

tl::expected<std::unique_ptr<ReportJournal>, std::string> ReportJournal::Open(const std::string& path) {
  std::unique_ptr<ReportJournal> self(new ReportJournal());
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &self->db_, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(self->db_, 1000);
    // As the preferences store: a commit is in the write-ahead log before
    // the call returns, so a killed process loses no queued report.
    // A queue of a few rows needs little cache: the program's memory stays
    // flat however many reports pass through it. This connection never
    // checkpoints: a checkpoint waits for the disk, and Add runs on the
    // main thread; Remove checkpoints through a connection of its own.
    rc = sqlite3_exec(self->db_,
                      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-64; "
                      "PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=262144;",
                      nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_open_v2(path.c_str(), &self->checkpointDb_, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(self->checkpointDb_, 1000);
    rc = sqlite3_exec(self->checkpointDb_, "PRAGMA journal_mode=WAL; PRAGMA journal_size_limit=262144;", nullptr,
                      nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(self->db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    return tl::make_unexpected(std::string(self->db_ ? sqlite3_errmsg(self->db_) : sqlite3_errstr(rc)));
  return self;
}

ReportJournal::~ReportJournal() {
  sqlite3_finalize(insert_);
  sqlite3_close_v2(checkpointDb_);
  sqlite3_close_v2(db_);
}

int64_t ReportJournal::Add(const std::string& sink, const std::string& reportId, const std::string& body) {
  int64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    // Prepared once: Add runs on the main thread for every tracked event.
    if (!insert_ && sqlite3_prepare_v3(db_, "INSERT INTO reports (sink, report_id, body) VALUES (?1, ?2, ?3)", -1,
                                       SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK) {
      return 0;
    }
    sqlite3_bind_text(insert_, 1, sink.data(), static_cast<int>(sink.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert_, 2, reportId.data(), static_cast<int>(reportId.size()), SQLITE_STATIC);
    sqlite3_bind_blob(insert_, 3, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
    if (sqlite3_step(insert_) == SQLITE_DONE) id = sqlite3_last_insert_rowid(db_);
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    // While no endpoint takes reports nothing is removed; then Add itself
    // folds the log back now and then, so the log stays bounded.
    if (++addedSinceCheckpoint_ < kAddsPerCheckpoint) return id;
    addedSinceCheckpoint_ = 0;
  }
  Checkpoint();
  return id;
}

void ReportJournal::Remove(int64_t id) {
  if (id <= 0) return;
  {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM reports WHERE id = ?1", -1, &stmt, nullptr) != SQLITE_OK) return;
    sqlite3_bind_int64(stmt, 1, id);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (++removedSinceCheckpoint_ < kRemovalsPerCheckpoint) return;
    removedSinceCheckpoint_ = 0;
    addedSinceCheckpoint_ = 0;
  }
  // Remove runs where replies are handled, off the main thread.
  Checkpoint();
}

// Folds the write-ahead log back into the file, waiting for the disk, without
// holding Add up: a passive checkpoint on a connection of its own copies what
// no reader needs and waits for no one.
void ReportJournal::Checkpoint() {
  std::lock_guard checkpointLock(checkpointMutex_);
  sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::vector<ReportJournal::Entry> ReportJournal::Pending(const std::string& sink) {
  std::lock_guard lock(mutex_);
  std::vector<Entry> out;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT id, report_id, body FROM reports WHERE sink = ?1 ORDER BY id", -1, &stmt,
                         nullptr) != SQLITE_OK) {
    return out;
  }
  sqlite3_bind_text(stmt, 1, sink.data(), static_cast<int>(sink.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* rid = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
    const int bytes = sqlite3_column_bytes(stmt, 2);
    out.push_back({sqlite3_column_int64(stmt, 0), rid ? std::string(rid) : std::string(),
                   data ? std::string(data, static_cast<size_t>(bytes)) : std::string()});
  }
  sqlite3_finalize(stmt);
  return out;
}

int64_t ReportJournal::Count() {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* stmt = nullptr;
  int64_t n = 0;
  if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM reports", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    n = sqlite3_column_int64(stmt, 0);
  }
  sqlite3_finalize(stmt);
  return n;
}

}  // namespace engine
