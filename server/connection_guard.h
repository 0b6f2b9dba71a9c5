#pragma once
// ConnectionGuard: the task queue of a TLS listener that keeps slow clients
// from holding every worker. A connection counts as being read from its TLS
// handshake until its request reaches a route handler, and again from the
// end of each answer (a keep-alive connection waiting for its next
// request). While any connection waits for a worker, every connection read
// for longer than the grace time is closed at once; otherwise one read for
// longer than the request time is. Past `maxWaiting` queued connections, a
// new one is closed as it arrives. Handlers themselves are never cut short.
//
// The guard finds each connection's socket through the TLS context's info
// callback (on the worker thread, at the handshake's start) and keeps a
// duplicate of it, so it never touches a descriptor the library has closed
// and handed out again.

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace devserver {

struct GuardLimits {
  size_t workers = 16;
  double requestSeconds = 10.0;  // to read a request, handshake and body included
  double graceSeconds = 0.5;     // the same while connections wait for a worker
  size_t maxWaiting = 64;
};

// Whether a connection read for `readSeconds` is closed.
bool ShouldShed(double readSeconds, bool connectionsWaiting, const GuardLimits& limits);

class ConnectionGuard {
 public:
  // Makes `server`'s task queue a guarded one (call before listening).
  static std::shared_ptr<ConnectionGuard> Install(httplib::SSLServer& server, GuardLimits limits);

  // The request on this thread's connection has been read (route handlers
  // call it first); nothing outside a guarded worker is affected.
  static void RequestRead();

  uint64_t shed() const;  // connections closed by the guard, since start

  struct State;

 private:
  explicit ConnectionGuard(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace devserver
