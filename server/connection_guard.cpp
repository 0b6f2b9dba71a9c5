/*
 * Runs a TLS server's connections on a fixed set of worker threads while a watchdog thread shuts
 * down those that are read for too long. Accepted connections enter a shared queue, and a worker
 * takes one and ties its slot to the thread for as long as the connection lasts. The TLS callback,
 * the route handlers and the server's logger then find that slot through a thread-local and start
 * or stop its reading clock. Queue, slots and stop flag are shared under one mutex.
 */
#include "connection_guard.h"

#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

using Clock = std::chrono::steady_clock;

// One worker's connection.
struct Slot {
  int fd = -1;  // a duplicate of its socket; -1: none known
  bool reading = false;
  bool closeAtHandshake = false;  // shed as it arrives
  Clock::time_point since{};
};

// Shared by the guard and its task queue, so the shed count outlives the queue. Threads keep
// pointers into `slots`, which must not be resized while workers run. `shed` is atomic because it
// is read without the mutex.
struct ConnectionGuard::State {
  GuardLimits limits;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> waiting;
  std::vector<Slot> slots;
  bool stopping = false;
  std::atomic<uint64_t> shed{0};
};

namespace {

// The TLS callback and the logger are given no slot, so they look here. Both pointers are null
// outside RunConnection, which makes those hooks do nothing on other threads.
struct ThreadSlot {
  ConnectionGuard::State* state = nullptr;
  Slot* slot = nullptr;
};
thread_local ThreadSlot tCurrent;

// The caller holds the mutex. The descriptor is shut down but not closed, which is left to
// RunConnection, and clearing `reading` keeps the watchdog from counting the connection twice.
void CloseSocket(ConnectionGuard::State& state, Slot& slot) {
  // Both directions: the library's blocked read or wait returns at once.
  shutdown(slot.fd, SHUT_RDWR);
  slot.reading = false;
  ++state.shed;
}

// The handshake of this thread's connection begins: from now on it is read.
void OnTlsInfo(const SSL* ssl, int where, int /*ret*/) {
  if ((where & SSL_CB_HANDSHAKE_START) == 0 || tCurrent.slot == nullptr) return;
  std::lock_guard<std::mutex> lock(tCurrent.state->mutex);
  Slot& slot = *tCurrent.slot;
  if (slot.fd >= 0) return;  // a renegotiation
  const int socketFd = SSL_get_fd(ssl);
  if (socketFd < 0) return;
  if (slot.closeAtHandshake) {
    shutdown(socketFd, SHUT_RDWR);
    ++tCurrent.state->shed;
    return;
  }
  slot.fd = dup(socketFd);
  // If dup fails, the slot has no descriptor and is never timed.
  slot.reading = slot.fd >= 0;
  slot.since = Clock::now();
}

// Runs one connection with `slot` as this thread's, then forgets it.
void RunConnection(ConnectionGuard::State& state, Slot& slot, const std::function<void()>& task) {
  tCurrent = {&state, &slot};
  try {
    task();
  } catch (...) {
    // The library's connection task does not throw; a stray exception must
    // not end the worker.
  }
  tCurrent = {};
  // Closing and resetting under the mutex keeps the watchdog from shutting down a descriptor
  // number that has since been reused.
  std::lock_guard<std::mutex> lock(state.mutex);
  if (slot.fd >= 0) close(slot.fd);
  slot = Slot{};
}

class GuardedQueue : public httplib::TaskQueue {
 public:
  explicit GuardedQueue(std::shared_ptr<ConnectionGuard::State> state) : state_(std::move(state)) {
    {
      // The slots must exist before the threads start, since each worker indexes its own.
      // `stopping` is cleared in case an earlier queue on the same state was shut down.
      std::lock_guard<std::mutex> lock(state_->mutex);
      state_->stopping = false;
      state_->slots.assign(state_->limits.workers, Slot{});
    }
    for (size_t i = 0; i < state_->limits.workers; ++i) workers_.emplace_back([this, i] { Work(i); });
    watchdog_ = std::thread([this] { Watch(); });
  }
  ~GuardedQueue() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      if (state_->waiting.size() < state_->limits.maxWaiting) {
        state_->waiting.push_back(std::move(fn));
        // Workers and the watchdog wait on the same condition, so waking just one could wake only
        // the watchdog.
        state_->changed.notify_all();
        return;
      }
    }
    // Too many already wait: this one is closed at its handshake's start,
    // here on the accepting thread, without reading from it.
    Slot slot;
    slot.closeAtHandshake = true;
    RunConnection(*state_, slot, fn);
  }

  void shutdown() override {
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      // Lets the destructor call this again after an explicit shutdown without joining twice.
      if (state_->stopping && workers_.empty()) return;
      state_->stopping = true;
    }
    state_->changed.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    if (watchdog_.joinable()) watchdog_.join();
  }

 private:
  // Tasks still queued at shutdown are run before the worker leaves. The task runs with the mutex
  // released, because the hooks it triggers lock it themselves.
  void Work(size_t index) {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->changed.wait(lock, [&] { return state_->stopping || !state_->waiting.empty(); });
        if (state_->waiting.empty()) return;  // stopping, and nothing left
        task = std::move(state_->waiting.front());
        state_->waiting.pop_front();
      }
      RunConnection(*state_, state_->slots[index], task);
    }
  }

  void Watch() {
    std::unique_lock<std::mutex> lock(state_->mutex);
    while (!state_->stopping) {
      // Wakes at least about every 50 ms, as connections can become overdue without any
      // notification.
      state_->changed.wait_for(lock, std::chrono::milliseconds(50));
      const bool pressure = !state_->waiting.empty();
      const Clock::time_point now = Clock::now();
      for (Slot& slot : state_->slots) {
        if (!slot.reading) continue;
        const double seconds = std::chrono::duration<double>(now - slot.since).count();
        if (ShouldShed(seconds, pressure, state_->limits)) CloseSocket(*state_, slot);
      }
    }
  }

  std::shared_ptr<ConnectionGuard::State> state_;
  std::vector<std::thread> workers_;
  std::thread watchdog_;
};

}  // namespace

// With the default limits, a connection read for 2 s is closed only if others wait, and one read
// for 11 s in either case. Exactly 0.5 s or 10 s is still within its limit.
bool ShouldShed(double readSeconds, bool connectionsWaiting, const GuardLimits& limits) {
  return readSeconds > limits.requestSeconds || (connectionsWaiting && readSeconds > limits.graceSeconds);
}

std::shared_ptr<ConnectionGuard> ConnectionGuard::Install(httplib::SSLServer& server, GuardLimits limits) {
  auto state = std::make_shared<State>();
  state->limits = limits;
  // With no workers, queued connections would never be served.
  if (state->limits.workers == 0) state->limits.workers = 1;
  SSL_CTX_set_info_callback(server.ssl_context(), &OnTlsInfo);
  // The library owns and deletes the queue returned here; the captured pointer keeps the state
  // alive for it.
  server.new_task_queue = [state] { return new GuardedQueue(state); };
  // Each answer sent: the connection waits for its next request.
  server.set_logger([](const httplib::Request&, const httplib::Response&) {
    if (tCurrent.slot == nullptr) return;
    std::lock_guard<std::mutex> lock(tCurrent.state->mutex);
    tCurrent.slot->reading = tCurrent.slot->fd >= 0;
    tCurrent.slot->since = Clock::now();
  });
  return std::shared_ptr<ConnectionGuard>(new ConnectionGuard(std::move(state)));
}

// Must be called on the connection's own worker thread. It stops the clock until the logger
// restarts it after the answer.
void ConnectionGuard::RequestRead() {
  if (tCurrent.slot == nullptr) return;
  std::lock_guard<std::mutex> lock(tCurrent.state->mutex);
  tCurrent.slot->reading = false;
}

uint64_t ConnectionGuard::shed() const { return state_->shed.load(); }

}  // namespace devserver
