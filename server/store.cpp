/*
 * Runs SQL on one SQLite connection and turns result rows into vectors of variants. Exec, Run and
 * Query each hold the lock for a single call; Run and Query share RunLocked, which expects the
 * lock to be held already. Open has to succeed first: before that, and after Close, statements
 * report failure or give no rows, without a log line. Since the lock ends with each call, a read
 * followed by a write is not atomic, and callers that need that must hold a lock of their own.
 */
#include "store.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>

namespace devserver {

Store::~Store() { Close(); }

bool Store::Open(const std::filesystem::path& file, std::string& error) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_) return true;
  if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, so its message is read before the handle is
    // closed; a null one means SQLite could not allocate it.
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  char* message = nullptr;
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &message) !=
      SQLITE_OK) {
    error = message ? message : "cannot set journal mode";
    sqlite3_free(message);
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

void Store::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Store::Exec(const std::string& sql) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!db_) return false;
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "[devserver] sql error: %s\n", message ? message : "?");
    sqlite3_free(message);
    return false;
  }
  return true;
}

bool Store::Run(const std::string& sql, const std::vector<Value>& params) {
  std::lock_guard<std::mutex> lock(mutex_);
  bool ok = false;
  // Calls RunLocked because mutex_ is not recursive: a public method that locks would deadlock
  // here.
  RunLocked(sql, params, ok);
  return ok;
}

std::vector<Store::Row> Store::Query(const std::string& sql, const std::vector<Value>& params) {
  std::lock_guard<std::mutex> lock(mutex_);
  bool ok = false;
  return RunLocked(sql, params, ok);
}

std::vector<Store::Row> Store::RunLocked(const std::string& sql, const std::vector<Value>& params, bool& ok) {
  ok = false;
  std::vector<Row> rows;
  if (!db_) return rows;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "[devserver] sql error: %s\n", sqlite3_errmsg(db_));
    return rows;
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1, so params[0] binds to ?1.
    const int index = static_cast<int>(i + 1);
    const Value& v = params[i];
    if (std::holds_alternative<int64_t>(v)) {
      sqlite3_bind_int64(stmt, index, std::get<int64_t>(v));
    } else if (std::holds_alternative<double>(v)) {
      sqlite3_bind_double(stmt, index, std::get<double>(v));
    } else if (std::holds_alternative<std::string>(v)) {
      const std::string& s = std::get<std::string>(v);
      // SQLITE_TRANSIENT makes SQLite copy the text, and the explicit length keeps embedded zero
      // bytes.
      sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(stmt, index);
    }
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Row row;
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(stmt, c)));
          break;
        case SQLITE_FLOAT:
          row.emplace_back(sqlite3_column_double(stmt, c));
          break;
        case SQLITE_NULL:
          row.emplace_back(nullptr);
          break;
        default: {
          // The text is fetched before its byte count, because fetching may convert the value and
          // change its length. Blobs also take this branch.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  // Only SQLITE_DONE means the statement ran to its end; an INSERT without RETURNING gets there
  // with no rows.
  if (rc != SQLITE_DONE) {
    std::fprintf(stderr, "[devserver] sql error: %s\n", sqlite3_errmsg(db_));
  } else {
    ok = true;
  }
  sqlite3_finalize(stmt);
  return rows;
}

bool Store::TableExists(const std::string& table) {
  const auto rows = Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", {table});
  return !rows.empty();
}

int64_t Store::CountRows(const std::string& table) {
  if (table.empty()) return 0;
  // A table name cannot be a bound parameter, so it is checked and then spliced into the SQL:
  // "a_1" passes, "a-1" reads as 0.
  for (char c : table) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return 0;
  }
  // Checked first so that a missing table gives 0 without logging an SQL error.
  if (!TableExists(table)) return 0;
  const auto rows = Query("SELECT COUNT(*) FROM \"" + table + "\"");
  if (rows.empty() || rows[0].empty() || !std::holds_alternative<int64_t>(rows[0][0])) return 0;
  return std::get<int64_t>(rows[0][0]);
}

}  // namespace devserver
