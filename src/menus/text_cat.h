#pragma once
// A text followed by a number ("x3", "Skin7"). Built by appending: GCC 12
// at -O3 warns falsely (-Wrestrict) on a short literal + std::to_string.

#include <string>
#include <string_view>

namespace ringfall::menus {

inline std::string Cat(std::string_view text, long long number) {
  std::string out(text);
  out += std::to_string(number);
  return out;
}

}  // namespace ringfall::menus
