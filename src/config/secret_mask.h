#pragma once
// Keys (app keys, tracking and SDK keys) appear in log lines only masked:
// their first 4 characters, then "…".

#include <string>
#include <string_view>

namespace OrvoGames::Config {

// "abcd…" for "abcdef123" (UTF-8 characters are counted, not bytes); a key
// of 4 characters or fewer shows only "…".
std::string MaskSecret(std::string_view secret);

}  // namespace OrvoGames::Config
