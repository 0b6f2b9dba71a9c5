#pragma once
// Numeric comparison of dotted versions ("1.10" > "1.9", "1.2" == "1.2.0").

#include <string_view>

namespace OrvoGames::Utils {

// 1 when `a` is the later version, -1 when `b` is, 0 when equal. Missing
// positions count as 0. Parts are compared as whole decimal numbers of any
// length. A part that is not a plain number counts by its leading digits
// (none: 0), with a warning in the log.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace OrvoGames::Utils
