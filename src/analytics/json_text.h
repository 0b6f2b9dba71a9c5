#pragma once
// Compact JSON text written by hand for the report paths, where a JSON
// library would cost more than the whole event. Strings are escaped and any
// byte sequence that is not valid UTF-8 becomes U+FFFD, so the output always
// parses.

#include <string>
#include <string_view>

#include "analytics/track_params.h"

namespace OrvoGames::Tracking {

// Appends `text` as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view text);
// Appends {"key":"value",...} in the dictionary's order.
void AppendJsonObject(std::string& out, const TrackParams& params);

// Writes one flat JSON object member by member: {"a":"x","b":true,"c":{...}}.
class JsonObjectWriter {
 public:
  JsonObjectWriter() {
    text_.reserve(256);
    text_ += '{';
  }
  JsonObjectWriter& String(std::string_view key, std::string_view value);
  JsonObjectWriter& Bool(std::string_view key, bool value);
  JsonObjectWriter& Number(std::string_view key, long long value);
  JsonObjectWriter& Object(std::string_view key, const TrackParams& value);
  // The finished text; the writer is spent afterwards.
  std::string Finish();

 private:
  void Key(std::string_view key);
  std::string text_;
  bool first_ = true;
};

}  // namespace OrvoGames::Tracking
