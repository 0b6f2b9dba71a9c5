#pragma once
// NetworkManager: the transport front of the red-packet client. SendMessage
// posts a payload (framed as the payload and four zero bytes) with the
// device headers on the thread pool; each reply body comes back through the
// transport's main-thread dispatcher into the reply queue, which the client
// drains one reply per frame. Network failures raise the error handlers on
// the main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/message.h"
#include "net/message_buffer.h"
#include "platform/manager.h"

namespace orvo {

class NetworkManager : public Manager<NetworkManager> {
 public:
  // The preferences key of the device id.
  static constexpr const char* CommonUtils_UDID = "__CommonUtils_UDID___";

  // Readies the reply queue and the transport's dispatcher; main thread:
  // NetworkManager::Instance()->Init(). (IManager's Init step.)
  void Init() override;
  // Main thread. Posts `payload` to `serverURL` and queues the reply under `type`.
  static void SendMessage(const std::string& serverURL, const std::string& type, std::string_view payload,
                          int timeout);
  // The request body for a payload: the payload and four zero bytes.
  static std::string FrameBody(std::string_view payload);

  static bool HasBufferedMessage();
  // The oldest reply; nothing when none is queued.
  static std::optional<Message> GetBufferedMessage();
  static MessageBuffer& messsageBuffer();

  // The device id: made once from a secure random GUID and the time, kept in
  // the preferences store.
  static std::string GetUDID();
  static int64_t CurrentTimeMillis();

  // Network-error handlers, raised on the main thread. Main thread only.
  static int AddErrorHandler(std::function<void()> handler);
  static void RemoveErrorHandler(int handle);
  static void ClearErrorHandlers();
  // Raises the error handlers when there are any.
  void ErrorCallBack();
};

}  // namespace orvo
