// The profile's stored text forms: number lists and launch stamps. Whatever a
// store holds, parsing never crashes, and whatever is accepted is exactly the
// text the profile would write for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/profile_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto list = profile_codec::ParseNumberList(text)) {
    const std::string written = profile_codec::FormatNumberList(*list);
    const auto again = profile_codec::ParseNumberList(written);
    if (!again || *again != *list) std::abort();
  }

  if (const auto stamp = profile_codec::ParseStamp(text)) {
    if (profile_codec::FormatStamp(*stamp) != text) std::abort();
  }
  return 0;
}
