#pragma once
// A durable queue of outgoing reports, kept in an SQLite file of the
// profile: a report is committed to it before the call that queued it
// returns, and leaves it only once its endpoint took it (or refused it for
// good), so a killed or stopped program sends the rest at its next start.
// Thread-safe.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <tl/expected.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class ReportJournal {
 public:
  struct Entry {
    int64_t id = 0;
    std::string reportId;
    std::string body;
  };

  // Opens or creates the file, or says why it cannot.
  static tl::expected<std::unique_ptr<ReportJournal>, std::string> Open(const std::string& path);
  ~ReportJournal();
  ReportJournal(const ReportJournal&) = delete;
  ReportJournal& operator=(const ReportJournal&) = delete;

  // Keeps `body` for the sink `sink` ("event", "error"); its id, or 0 when
  // the file refused it (the report then lives in memory only).
  int64_t Add(const std::string& sink, const std::string& reportId, const std::string& body);
  // Forgets a report the endpoint took; now and then also folds the
  // write-ahead log back into the file, waiting for the disk.
  void Remove(int64_t id);
  // Every report of `sink` still kept, oldest first.
  std::vector<Entry> Pending(const std::string& sink);
  // Reports of every sink still kept.
  int64_t Count();

 private:
  static constexpr int kRemovalsPerCheckpoint = 32;
  static constexpr int kAddsPerCheckpoint = 256;
  ReportJournal() = default;
  void Checkpoint();
  std::mutex mutex_;  // guards db_, insert_ and the counts
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  std::mutex checkpointMutex_;
  sqlite3* checkpointDb_ = nullptr;
  int removedSinceCheckpoint_ = 0;
  int addedSinceCheckpoint_ = 0;
};

}  // namespace engine
