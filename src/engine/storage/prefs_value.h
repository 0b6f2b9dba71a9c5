#pragma once
// One stored preference value: an int, a float or a string.

#include <string>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;

// "int", "float" or "string", for log lines.
const char* PrefsValueKindName(const PrefsValue& value);

}  // namespace engine
