#pragma once
// Group commit for many small inserts: request threads hand rows to one
// writer thread, which inserts everything that queued up meanwhile in one
// statement and one transaction. Write() returns once its row is committed
// (or the batch failed), so an acknowledged report is a stored one;
// WriteAll() hands over several rows at once and waits for all of them;
// WriteLater() does not wait and drops rows when the queue is full.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "pg_pool.h"

namespace production {

template <typename Row>
class BatchWriter {
 public:
  // Inserts `rows` within `txn` (the writer commits).
  using Insert = std::function<void(pqxx::work& txn, const std::vector<Row>& rows)>;

  BatchWriter(PgPool& pool, const char* name, Insert insert, std::size_t maxBatch = 256, std::size_t maxQueued = 100000)
      : pool_(pool), name_(name), insert_(std::move(insert)), maxBatch_(maxBatch), maxQueued_(maxQueued) {
    thread_ = std::thread([this] { Loop(); });
  }
  ~BatchWriter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    queued_.notify_all();
    thread_.join();
  }
  BatchWriter(const BatchWriter&) = delete;
  BatchWriter& operator=(const BatchWriter&) = delete;

  StoreResult Write(Row row) { return WriteAll({std::move(row)}).front(); }

  // One result per row, in order; rows past a full queue are Unavailable.
  std::vector<StoreResult> WriteAll(std::vector<Row> rows) {
    std::vector<std::shared_ptr<Ticket>> tickets;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (Row& row : rows) {
        if (stopping_ || queue_.size() >= maxQueued_) break;
        tickets.push_back(std::make_shared<Ticket>());
        queue_.push_back({std::move(row), tickets.back()});
      }
    }
    queued_.notify_one();
    std::vector<StoreResult> results(rows.size(), StoreResult::Unavailable);
    for (size_t i = 0; i < tickets.size(); ++i) {
      std::unique_lock<std::mutex> lock(tickets[i]->mutex);
      tickets[i]->done.wait(lock, [&] { return tickets[i]->finished; });
      results[i] = tickets[i]->result;
    }
    return results;
  }

  void WriteLater(Row row) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_ || queue_.size() >= maxQueued_) return;
      queue_.push_back({std::move(row), nullptr});
    }
    queued_.notify_one();
  }

 private:
  struct Ticket {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    StoreResult result = StoreResult::Failed;
  };
  struct Item {
    Row row;
    std::shared_ptr<Ticket> ticket;  // null: nobody waits
  };

  void Loop() {
    for (;;) {
      std::vector<Item> batch;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything written
        while (!queue_.empty() && batch.size() < maxBatch_) {
          batch.push_back(std::move(queue_.front()));
          queue_.pop_front();
        }
      }
      std::vector<Row> rows;
      rows.reserve(batch.size());
      for (Item& item : batch) rows.push_back(std::move(item.row));
      const StoreResult result = pool_.Run(name_, [&](pqxx::work& txn) {
        insert_(txn, rows);
        txn.commit();
        return StoreResult::Ok;
      });
      for (Item& item : batch) {
        if (!item.ticket) continue;
        {
          std::lock_guard<std::mutex> lock(item.ticket->mutex);
          item.ticket->finished = true;
          item.ticket->result = result;
        }
        item.ticket->done.notify_one();
      }
    }
  }

  PgPool& pool_;
  const char* name_;
  Insert insert_;
  std::size_t maxBatch_;
  std::size_t maxQueued_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Item> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace production
