// Replay reader on arbitrary bytes: a file it accepts writes back to a text
// it reads as the same file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoEnabled(false);
    return true;
  }();
  (void)quiet;
  const replay::ReplayParse parsed = replay::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.has_value()) {
    if (parsed.error().empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const replay::ReplayParse again = replay::ParseReplay(replay::WriteReplay(*parsed));
  if (!again.has_value() || !(*again == *parsed)) __builtin_trap();
  return 0;
}
