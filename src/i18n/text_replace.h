#pragma once
// Plain substring replacement for placeholders and markers.

#include <string>
#include <string_view>

namespace ringfall::i18n {

// Every occurrence of `from` replaced by `to`, scanning left to right; the
// inserted text is not scanned again. An empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace ringfall::i18n
