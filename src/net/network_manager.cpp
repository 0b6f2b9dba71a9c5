#include "net/network_manager.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/crypto/secure_random.h"
#include "engine/frame/main_thread.h"
#include "engine/storage/player_prefs.h"
#include "platform/main_thread_dispatcher.h"

namespace ringfall::net {
namespace {

struct ErrorHandlers {
  // Grows with each handler and is not reset by ClearErrorHandlers(), so a stale handle cannot
  // remove a later handler.
  int next = 1;
  std::vector<std::pair<int, std::function<void()>>> list;
};

ErrorHandlers& Handlers() {
  static ErrorHandlers handlers;
  return handlers;
}

std::mutex& UdidMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

MessageBuffer& NetworkManager::Replies() {
  static MessageBuffer* buffer = new MessageBuffer();
  return *buffer;
}

void NetworkManager::Init() {
  Replies();
  // Workers only enqueue on the dispatcher; it must exist to drain.
  if (engine::MainThread::IsCurrent()) ringfall::platform::MainThreadDispatcher::Instance();
}

std::string NetworkManager::FrameBody(std::string_view payload) {
  std::string body(payload);
  body.append(4, '\0');
  return body;
}

bool NetworkManager::HasBufferedMessage() { return Replies().HasMessage(); }

std::optional<Message> NetworkManager::GetBufferedMessage() { return Replies().Dequeue(); }

std::string NetworkManager::DeviceId() {
  std::lock_guard<std::mutex> lock(UdidMutex());
  // A stored value that is not a usable string (empty, another type) is replaced.
  std::string stored = engine::PlayerPrefs::GetString(kDeviceIdKey, "");
  if (!stored.empty()) return stored;
  const std::string guid = engine::NewGuid();
  if (guid.empty()) return {};  // logged by the random source; try again next time
  std::string id = guid + "-" + std::to_string(engine::Time::UnixMillis());
  engine::PlayerPrefs::SetString(kDeviceIdKey, id);
  return id;
}

int NetworkManager::AddErrorHandler(std::function<void()> handler) {
  ErrorHandlers& h = Handlers();
  const int handle = h.next++;
  h.list.emplace_back(handle, std::move(handler));
  return handle;
}

void NetworkManager::RemoveErrorHandler(int handle) {
  std::erase_if(Handlers().list, [handle](const auto& entry) { return entry.first == handle; });
}

void NetworkManager::ClearErrorHandlers() { Handlers().list.clear(); }

void NetworkManager::RaiseNetworkError() {
  // A copy: a handler may add or remove handlers.
  const auto list = Handlers().list;
  for (const auto& [handle, handler] : list) {
    if (handler) handler();
  }
}

}  // namespace ringfall::net
