/*
 * Lends a fixed set of database connections to callers and turns what goes wrong into a
 * StoreResult. Run takes a slot, RunOn connects if needed and executes the callback in a
 * transaction, and the slot goes back however that ends. Slot flags and the reconnect deadline are
 * guarded by one mutex, while a slot's connection is touched just by the thread holding the slot.
 * Each finished run stamps one of two times, from which Healthy can often answer without a query.
 */
#include "pg_pool.h"

#include <cstdio>

namespace production {
namespace {

constexpr auto kReconnectPause = std::chrono::milliseconds(250);

// SQLSTATE classes that mean the server went away or is going: connection
// exceptions (08), operator intervention such as a shutdown (57).
bool MeansUnavailable(const pqxx::sql_error& e) {
  const std::string& state = e.sqlstate();
  return state.rfind("08", 0) == 0 || state.rfind("57", 0) == 0;
}

}  // namespace

PgPool::PgPool(std::string connectionUri, int size) : uri_(std::move(connectionUri)), slots_(size > 0 ? size : 1) {}

static int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Returns null once `wait` runs out. The slots are scanned again after every wakeup, because
// another thread may have taken the freed one first.
PgPool::Slot* PgPool::Acquire(std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    for (Slot& slot : slots_) {
      if (!slot.busy) {
        slot.busy = true;
        return &slot;
      }
    }
    if (freed_.wait_until(lock, until) == std::cv_status::timeout) return nullptr;
  }
}

void PgPool::Release(Slot* slot) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    slot->busy = false;
  }
  freed_.notify_one();
}

// `work` can run up to three times, so it must set afresh whatever it writes outside the
// transaction. A timeout in Acquire returns before the stamps, so a merely busy pool doesn't count
// as an absent database; a Failed result counts as reached.
StoreResult PgPool::Run(const char* what, const std::function<StoreResult(pqxx::work&)>& work,
                        std::chrono::milliseconds acquireWait) {
  Slot* slot = Acquire(acquireWait);
  if (!slot) return StoreResult::Unavailable;
  struct Releaser {
    PgPool* pool;
    Slot* slot;
    ~Releaser() { pool->Release(slot); }
  } releaser{this, slot};
  const StoreResult result = RunOn(slot, what, work);
  (result == StoreResult::Unavailable ? lastAwayMs_ : lastReachedMs_) = SteadyMs();
  return result;
}

StoreResult PgPool::RunOn(Slot* slot, const char* what, const std::function<StoreResult(pqxx::work&)>& work) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    try {
      if (!slot->connection || !slot->connection->is_open()) {
        {
          // The lock covers just this check, not the connect below, which may be slow and would
          // hold up Acquire and Release.
          std::lock_guard<std::mutex> lock(mutex_);
          if (std::chrono::steady_clock::now() < retryAfter_) return StoreResult::Unavailable;
        }
        slot->connection.reset();
        try {
          slot->connection = std::make_unique<pqxx::connection>(uri_);
        } catch (const std::exception&) {
          std::lock_guard<std::mutex> lock(mutex_);
          retryAfter_ = std::chrono::steady_clock::now() + kReconnectPause;
          return StoreResult::Unavailable;
        }
      }
      pqxx::work txn(*slot->connection);
      // If `work` returns without committing, the transaction's destructor rolls back.
      return work(txn);
    } catch (const pqxx::transaction_rollback&) {
      continue;  // serialisation failure or deadlock: run it again
    } catch (const pqxx::in_doubt_error&) {
      // The commit was sent and its answer lost: it may have happened, so
      // it is not run again (keyed requests make the client's retry safe).
      slot->connection.reset();
      return StoreResult::Unavailable;
    } catch (const pqxx::broken_connection&) {
      // Nothing was committed: a connection that broke while idle (the
      // database restarted meanwhile) gets one more go on a fresh one.
      slot->connection.reset();
      if (attempt == 0) continue;
      return StoreResult::Unavailable;
    } catch (const pqxx::sql_error& e) {
      if (MeansUnavailable(e) || !slot->connection->is_open()) {
        slot->connection.reset();
        if (attempt == 0) continue;
        return StoreResult::Unavailable;
      }
      std::fprintf(stderr, "[server] %s: database error %s: %s\n", what, e.sqlstate().c_str(), e.what());
      return StoreResult::Failed;
    } catch (const std::exception& e) {
      if (slot->connection && !slot->connection->is_open()) {
        slot->connection.reset();
        return StoreResult::Unavailable;
      }
      std::fprintf(stderr, "[server] %s: %s\n", what, e.what());
      return StoreResult::Failed;
    }
  }
  std::fprintf(stderr, "[server] %s: gave up after repeated serialisation failures\n", what);
  return StoreResult::Failed;
}

bool PgPool::Healthy() {
  const int64_t now = SteadyMs();
  const int64_t reached = lastReachedMs_.load();
  const int64_t away = lastAwayMs_.load();
  // With work last reached at 5000 and none away since, a check at 5900 answers true at once,
  // while one at 6000 runs the query. On equal stamps the away time wins.
  if (reached > away && now - reached < 1000) return true;
  if (away >= reached && now - away < 250) return false;
  return Run(
             "health check",
             [](pqxx::work& txn) {
               txn.exec("SELECT 1");
               return StoreResult::Ok;
             },
             std::chrono::milliseconds(1000)) == StoreResult::Ok;
}

}  // namespace production
