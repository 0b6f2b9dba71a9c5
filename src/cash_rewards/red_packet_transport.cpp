#include "cash_rewards/red_packet_transport.h"

#include "cash_rewards/network_transport.h"

#include <mutex>
#include <utility>

namespace ringfall::cash_rewards {
namespace {

struct Slot {
  std::mutex mutex;
  std::shared_ptr<RedPacketTransport> transport;
  std::function<std::shared_ptr<RedPacketTransport>()> factory;
};

Slot& TheSlot() {
  static Slot slot;
  return slot;
}

}  // namespace

std::shared_ptr<RedPacketTransport> CurrentRedPacketTransport() {
  Slot& slot = TheSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  if (!slot.transport) {
    slot.transport = slot.factory ? slot.factory() : std::make_shared<NetworkTransport>();
  }
  return slot.transport;
}

void SetRedPacketTransport(std::shared_ptr<RedPacketTransport> transport) {
  Slot& slot = TheSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  slot.transport = std::move(transport);
}

void SetRedPacketTransportFactory(std::function<std::shared_ptr<RedPacketTransport>()> factory) {
  Slot& slot = TheSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  slot.factory = std::move(factory);
}

}  // namespace ringfall::cash_rewards
