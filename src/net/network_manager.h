#pragma once
// NetworkManager: what the red-packet client's requests share: the body
// framing (the payload and four zero bytes), the reply queue the main-thread
// dispatcher fills and the client drains one reply per frame, the device id
// sent with every request, and the network-error handlers raised on the main
// thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/message.h"
#include "net/message_buffer.h"

namespace ringfall::net {

class NetworkManager {
 public:
  // The preferences key of the device id.
  static constexpr const char* kDeviceIdKey = "__CommonUtils_UDID___";

  // Readies the reply queue and the dispatcher replies come through. Main thread.
  static void Init();
  // The request body for a payload: the payload and four zero bytes.
  static std::string FrameBody(std::string_view payload);

  static bool HasBufferedMessage();
  // The oldest reply; nothing when none is queued.
  static std::optional<Message> GetBufferedMessage();
  static MessageBuffer& Replies();

  // The device id: made once from a secure random GUID and the time, kept in
  // the preferences store.
  static std::string DeviceId();

  // Network-error handlers, raised on the main thread. Main thread only.
  static int AddErrorHandler(std::function<void()> handler);
  static void RemoveErrorHandler(int handle);
  static void ClearErrorHandlers();
  // Raises the error handlers when there are any.
  static void RaiseNetworkError();
};

}  // namespace ringfall::net
