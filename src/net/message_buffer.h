#pragma once
// MessageBuffer: the thread-safe first-in first-out queue of server
// replies. Every access takes the queue's lock.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "net/message.h"

namespace ringfall::net {

class MessageBuffer {
 public:
  void Enqueue(Message message);
  bool HasMessage() const;
  // The oldest reply, or nothing when the queue is empty.
  std::optional<Message> Dequeue();
  size_t Count() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<Message> messageQueue_;
};

}  // namespace ringfall::net
