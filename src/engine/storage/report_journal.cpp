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
    // flat however many reports pass through it.
    rc = sqlite3_exec(self->db_,
                      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-64; "
                      "PRAGMA wal_autocheckpoint=64; PRAGMA journal_size_limit=262144;",
                      nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(self->db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return tl::make_unexpected(std::string(self->db_ ? sqlite3_errmsg(self->db_) : sqlite3_errstr(rc)));
  return self;
}

ReportJournal::~ReportJournal() { sqlite3_close_v2(db_); }

int64_t ReportJournal::Add(const std::string& sink, const std::string& reportId, const std::string& body) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO reports (sink, report_id, body) VALUES (?1, ?2, ?3)", -1, &stmt,
                         nullptr) != SQLITE_OK) {
    return 0;
  }
  sqlite3_bind_text(stmt, 1, sink.data(), static_cast<int>(sink.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, reportId.data(), static_cast<int>(reportId.size()), SQLITE_TRANSIENT);
  sqlite3_bind_blob(stmt, 3, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_finalize(stmt);
  return ok ? sqlite3_last_insert_rowid(db_) : 0;
}

void ReportJournal::Remove(int64_t id) {
  if (id <= 0) return;
  std::lock_guard lock(mutex_);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "DELETE FROM reports WHERE id = ?1", -1, &stmt, nullptr) != SQLITE_OK) return;
  sqlite3_bind_int64(stmt, 1, id);
  sqlite3_step(stmt);
  sqlite3_finalize(stmt);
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
