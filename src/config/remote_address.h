#pragma once
// The address of the remote configuration document, built from the app
// settings' template: "{0}" takes the app version and "{1}" the time in
// milliseconds; "{{" and "}}" stand for braces. The values are
// percent-encoded, so they cannot change the address's shape.

#include <cstdint>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace OrvoGames::Config {

// The address, or why not: the template holds any other placeholder or an
// unpaired brace.
tl::expected<std::string, std::string> FormatConfigAddress(std::string_view urlTemplate, std::string_view version,
                                                           int64_t millis);

// `address` with its scheme, host and port replaced by `base` (which may
// carry a path prefix); an address without a scheme is appended to `base`.
std::string ReplaceAddressBase(std::string_view address, std::string_view base);

// True for "http://host[:port][/path]" and "https://..." with a host and no
// blanks, control characters, query or fragment.
bool IsUsableBaseAddress(std::string_view base);

}  // namespace OrvoGames::Config
