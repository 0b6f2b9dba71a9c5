#pragma once
// Splits one line of the nine-language text table into its fields.

#include <string>
#include <string_view>
#include <vector>

namespace ringfall::i18n {

// Fields are separated by commas. A field that starts with a double quote and
// has a closing quote holds commas; a doubled quote inside it stands for a
// quote and is kept as written, the enclosing quotes are dropped. A stray
// carriage return inside the line ends the field before it and counts as an
// empty field. A trailing comma leaves a last, empty field.
// Runs in time linear in the line's length, without recursion.
std::vector<std::string> SplitLocalizationLine(std::string_view line);

}  // namespace ringfall::i18n
