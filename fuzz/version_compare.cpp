// Fuzzes version comparison: the input is two versions split at the first
// newline. Comparison must be antisymmetric and reflexive.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "util/version_compare.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoEnabled(false);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\n');
  const std::string_view a = input.substr(0, cut);
  const std::string_view b = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
  const int ab = OrvoGames::Utils::CompareVersions(a, b);
  const int ba = OrvoGames::Utils::CompareVersions(b, a);
  if (ab < -1 || ab > 1 || ab != -ba || OrvoGames::Utils::CompareVersions(a, a) != 0) __builtin_trap();
  return 0;
}
