#include "net/network_manager.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/crypto/secure_random.h"
#include "engine/frame/main_thread.h"
#include "engine/storage/player_prefs.h"
#include "net/byte_buffer.h"
#include "platform/main_thread_dispatcher.h"

namespace orvo {
namespace {

struct ErrorHandlers {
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

MessageBuffer& NetworkManager::messsageBuffer() {
  static MessageBuffer* buffer = new MessageBuffer();
  return *buffer;
}

void NetworkManager::Init() {
  messsageBuffer();
  // Workers only enqueue on the dispatcher; it must exist to drain.
  if (engine::MainThread::IsCurrent()) MainThreadDispatcher::Instance();
}

std::string NetworkManager::FrameBody(std::string_view payload) {
  ByteBuffer buffer(payload.size() + 4);
  buffer.Put(payload);
  buffer.Seek(0);
  std::string body(payload.size() + 4, '\0');
  buffer.Get(body.data(), body.size());
  return body;
}

bool NetworkManager::HasBufferedMessage() { return messsageBuffer().HasMessage(); }

std::optional<Message> NetworkManager::GetBufferedMessage() { return messsageBuffer().Dequeue(); }

int64_t NetworkManager::CurrentTimeMillis() { return engine::Time::UnixMillis(); }

std::string NetworkManager::GetUDID() {
  std::lock_guard<std::mutex> lock(UdidMutex());
  // A stored value that is not a usable string (empty, another type) is replaced.
  std::string stored = engine::PlayerPrefs::GetString(CommonUtils_UDID, "");
  if (!stored.empty()) return stored;
  const std::string guid = engine::NewGuid();
  if (guid.empty()) return {};  // logged by the random source; try again next time
  std::string id = guid + "-" + std::to_string(CurrentTimeMillis());
  engine::PlayerPrefs::SetString(CommonUtils_UDID, id);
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

void NetworkManager::ErrorCallBack() {
  // A copy: a handler may add or remove handlers.
  const auto list = Handlers().list;
  for (const auto& [handle, handler] : list) {
    if (handler) handler();
  }
}

}  // namespace orvo
