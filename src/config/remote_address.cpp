#include "config/remote_address.h"

namespace OrvoGames::Config {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view value) {
  static const char* const kHex = "0123456789ABCDEF";
  for (const char ch : value) {
    // Where char is signed, a byte above 0x7F would be negative without this cast, and c >> 4
    // would index kHex out of bounds.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

// Index just past "scheme://", or npos.
std::size_t AfterScheme(std::string_view address) {
  const std::size_t mark = address.find("://");
  if (mark == std::string_view::npos || mark == 0) return std::string_view::npos;
  for (std::size_t i = 0; i < mark; ++i) {
    const char c = address[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return std::string_view::npos;
  }
  return mark + 3;
}

}  // namespace

tl::expected<std::string, std::string> FormatConfigAddress(std::string_view urlTemplate, std::string_view version,
                                                           int64_t millis) {
  std::string result;
  result.reserve(urlTemplate.size() + 32);
  for (std::size_t i = 0; i < urlTemplate.size(); ++i) {
    const char c = urlTemplate[i];
    if (c == '{') {
      if (urlTemplate.substr(i, 2) == "{{") {
        result += '{';
        ++i;
      } else if (urlTemplate.substr(i, 3) == "{0}") {
        AppendEncoded(result, version);
        i += 2;
      } else if (urlTemplate.substr(i, 3) == "{1}") {
        result += std::to_string(millis);
        i += 2;
      } else {
        return tl::make_unexpected("the address template has a placeholder other than {0} and {1} at position " +
                                   std::to_string(i));
      }
    } else if (c == '}') {
      if (urlTemplate.substr(i, 2) != "}}") {
        return tl::make_unexpected("the address template has an unpaired '}' at position " + std::to_string(i));
      }
      result += '}';
      ++i;
    } else {
      result += c;
    }
  }
  return result;
}

std::string ReplaceAddressBase(std::string_view address, std::string_view base) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  const std::size_t hostStart = AfterScheme(address);
  std::string_view rest;
  if (hostStart == std::string_view::npos) {
    rest = address;
  } else {
    const std::size_t pathStart = address.find_first_of("/?#", hostStart);
    rest = pathStart == std::string_view::npos ? std::string_view() : address.substr(pathStart);
  }
  std::string out(base);
  if (!rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#') out += '/';
  out += rest;
  return out;
}

bool IsUsableBaseAddress(std::string_view base) {
  std::size_t hostStart;
  if (base.substr(0, 7) == "http://") {
    hostStart = 7;
  } else if (base.substr(0, 8) == "https://") {
    hostStart = 8;
  } else {
    return false;
  }
  const std::size_t hostEnd = base.find_first_of("/:", hostStart);
  if (hostEnd == hostStart || hostStart == base.size()) return false;
  for (const char ch : base) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F || c == '?' || c == '#' || c == '@' || c == '\\') return false;
  }
  return true;
}

}  // namespace OrvoGames::Config
