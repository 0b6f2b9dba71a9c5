#pragma once
// A fixed number of PostgreSQL connections shared by the request threads.
// A connection that breaks is dropped and made again on its next use, so the
// server rides out a database restart by itself: while the database is
// away, work reports Unavailable (the routes answer 503) instead of waiting.

#include <pqxx/pqxx>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game_store.h"

namespace production {

using devserver::StoreResult;

class PgPool {
 public:
  PgPool(std::string connectionUri, int size);

  // Runs `work` on a connection of the pool, in a fresh transaction that
  // `work` commits. Serialisation failures and deadlocks run it again (up to
  // three times); a broken connection or a database shutting down gives
  // Unavailable, other database errors Failed (logged). `work` returns its
  // own result (Ok, NoPlayer, ...) after committing or without committing.
  StoreResult Run(const char* what, const std::function<StoreResult(pqxx::work&)>& work,
                  std::chrono::milliseconds acquireWait = std::chrono::seconds(3));

  // Whether the database answers: judged by the work of the last second
  // when there was some (a busy pool must not fail the balancer's checks),
  // else by a query of its own.
  bool Healthy();

  int size() const { return static_cast<int>(slots_.size()); }

 private:
  struct Slot {
    std::unique_ptr<pqxx::connection> connection;
    bool busy = false;
  };
  Slot* Acquire(std::chrono::milliseconds wait);
  StoreResult RunOn(Slot* slot, const char* what, const std::function<StoreResult(pqxx::work&)>& work);
  void Release(Slot* slot);

  std::string uri_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<Slot> slots_;
  // After a failed connect, others give up at once for a moment instead of
  // each waiting on their own attempt.
  std::chrono::steady_clock::time_point retryAfter_{};
  // When work last reached the database, and when it last found it away.
  std::atomic<int64_t> lastReachedMs_{0};
  std::atomic<int64_t> lastAwayMs_{0};
};

}  // namespace production
