/*
 * Passes replies between threads in arrival order. HasMessage and Count are only snapshots, which
 * another thread may outdate as soon as the lock is released.
 */
#include "net/message_buffer.h"

#include <utility>

namespace ringfall::net {

void MessageBuffer::Enqueue(Message message) {
  std::lock_guard<std::mutex> lock(mutex_);
  messageQueue_.push_back(std::move(message));
}

bool MessageBuffer::HasMessage() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !messageQueue_.empty();
}

std::optional<Message> MessageBuffer::Dequeue() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Checked under the same lock as the pop, so a consumer that loses the race after HasMessage
  // gets nullopt.
  if (messageQueue_.empty()) return std::nullopt;
  Message message = std::move(messageQueue_.front());
  messageQueue_.pop_front();
  return message;
}

size_t MessageBuffer::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return messageQueue_.size();
}

void MessageBuffer::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  messageQueue_.clear();
}

}  // namespace ringfall::net
