#pragma once
// Keys and device ids never go to the log or a local file in the clear:
// only their first four characters, then "…".

#include <string>
#include <string_view>

namespace OrvoGames::Tracking {

// "abcd1234" -> "abcd…"; a text of four characters or fewer -> "…" alone
// (all of it would be shown otherwise); "" -> "".
std::string MaskSecret(std::string_view secret);

}  // namespace OrvoGames::Tracking
