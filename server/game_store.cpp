#include "game_store.h"

#include <cstdio>

#include "config_document.h"

namespace devserver {

int64_t PacketAmount(const redpacket::Rules& rules, int64_t playerId, int64_t packetNumber) {
  uint64_t x = static_cast<uint64_t>(playerId) * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(packetNumber);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  const uint64_t span = static_cast<uint64_t>(rules.packetMaxCents - rules.packetMinCents) + 1;
  return rules.packetMinCents + static_cast<int64_t>(x % span);
}

redpacket::Rules LoadCashRules(const std::filesystem::path& file, const char* program) {
  redpacket::Rules rules;
  std::string text;
  if (!ReadFile(file, text)) return rules;  // the built-in rules stand
  std::string error;
  if (!redpacket::ParseRules(text, rules, error)) {
    std::fprintf(stderr, "%s: warning: %s: %s; using the built-in rules\n", program, file.c_str(), error.c_str());
    return redpacket::Rules{};
  }
  return rules;
}

bool PacketDue(const redpacket::Rules& rules, int64_t asks, int64_t lastGrantMs, int64_t nowMs) {
  return asks % rules.grantEveryAsks == 0 &&
         (lastGrantMs == 0 || nowMs - lastGrantMs >= int64_t{rules.minGrantIntervalSeconds} * 1000);
}

}  // namespace devserver
