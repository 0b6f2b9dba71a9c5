#pragma once
// The dev server's SQLite file: everything it receives is kept here so tests
// can read it back. Routes create their own tables. All access is serialised
// by one lock; every statement uses bound parameters.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace devserver {

class Store {
 public:
  using Value = std::variant<std::nullptr_t, int64_t, double, std::string>;
  using Row = std::vector<Value>;

  Store() = default;
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool Open(const std::filesystem::path& file, std::string& error);
  void Close();

  // Runs statements without parameters (table definitions).
  bool Exec(const std::string& sql);
  // One statement with bound parameters; false (logged) on failure.
  bool Run(const std::string& sql, const std::vector<Value>& params = {});
  // The rows of one query with bound parameters; empty on failure (logged).
  std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {});

  bool TableExists(const std::string& table);
  // Row count of a table, 0 when it does not exist. `table` must be a plain
  // identifier (letters, digits, underscores); anything else reads as 0.
  int64_t CountRows(const std::string& table);

 private:
  std::vector<Row> RunLocked(const std::string& sql, const std::vector<Value>& params, bool& ok);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace devserver
