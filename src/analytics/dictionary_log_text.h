#pragma once
// The log-line form of an event's string parameters:
// {"key": "value","key2": "value2"} in the dictionary's order, nothing
// escaped: for reading in a log, not for parsing.

#include <string>

namespace OrvoGames::Tracking {

template <class Dictionary>
std::string DictionaryLogText(const Dictionary& dict) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : dict) {
    if (!first) out += ",";
    first = false;
    out += '"';
    out += key;
    out += "\": \"";
    out += value;
    out += '"';
  }
  return out + "}";
}

}  // namespace OrvoGames::Tracking
