#include "config/json_reader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace OrvoGames::Config {

JsonReader::JsonReader(std::string documentName) : document_(std::move(documentName)) {}

JsonReader::~JsonReader() {
  if (warnings_ > kMaxLoggedWarnings) {
    engine::Log::Warning(engine::LogTag{"config.more_field_problems"},
                         document_ + ": " + std::to_string(warnings_ - kMaxLoggedWarnings) +
                             " more fields with problems were not listed");
  }
}

const nlohmann::json* JsonReader::Find(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  // An explicit null counts as absent, so it keeps the default without a warning.
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// Nested records build up a path such as "configs[2].serverURL[0]". ReadRecord notes the length
// beforehand and trims back to it afterwards.
void JsonReader::Append(std::string_view segment) {
  if (!path_.empty()) path_ += '.';
  path_ += segment;
}

void JsonReader::Warn(std::string_view key, std::string_view problem) {
  // Counted before the cap is tested, so warningCount and the destructor also see the warnings
  // that were not logged.
  ++warnings_;
  if (warnings_ > kMaxLoggedWarnings) return;
  std::string field = path_;
  if (!field.empty()) field += '.';
  field += key;
  engine::Log::Warning(document_ + ": '" + field + "' " + std::string(problem));
}

void JsonReader::WrongType(std::string_view key, std::string_view expected) {
  Warn(key, "is not " + std::string(expected) + "; the default is kept");
}

void JsonReader::Field(const nlohmann::json& object, const char* key, std::string& out) {
  const nlohmann::json* value = Find(object, key);
  if (value == nullptr) return;
  if (!value->is_string()) return WrongType(key, "a string");
  out = value->get_ref<const std::string&>();
}

void JsonReader::Field(const nlohmann::json& object, const char* key, int& out) {
  const nlohmann::json* value = Find(object, key);
  if (value == nullptr) return;
  // Must be tested first: nlohmann's is_number_integer is also true for unsigned values, and
  // reading a huge one as int64_t could wrap to a small negative number that passes the range
  // check.
  if (value->is_number_unsigned()) {
    const auto v = value->get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return WrongType(key, "an integer in range");
    out = static_cast<int>(v);
  } else if (value->is_number_integer()) {
    const auto v = value->get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return WrongType(key, "an integer in range");
    out = static_cast<int>(v);
  } else if (value->is_number_float()) {
    // Some writers put whole numbers as 30.0; those are accepted.
    const double v = value->get<double>();
    // 30.0 becomes 30, while 30.5 is refused. The range is checked before the cast because
    // converting an out-of-range double to int is undefined.
    if (!std::isfinite(v) || v != std::trunc(v) || v < INT_MIN || v > INT_MAX) {
      return WrongType(key, "a whole number in range");
    }
    out = static_cast<int>(v);
  } else {
    WrongType(key, "an integer");
  }
}

void JsonReader::Field(const nlohmann::json& object, const char* key, bool& out) {
  const nlohmann::json* value = Find(object, key);
  if (value == nullptr) return;
  if (!value->is_boolean()) return WrongType(key, "true or false");
  out = value->get<bool>();
}

void JsonReader::Field(const nlohmann::json& object, const char* key, float& out) {
  const nlohmann::json* value = Find(object, key);
  if (value == nullptr) return;
  // Integers are accepted too, so 3 reads as 3.0f.
  if (!value->is_number()) return WrongType(key, "a number");
  const double v = value->get<double>();
  // Checked as a double, before narrowing: 1e39 is finite there but too large for a float.
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return WrongType(key, "a number in range");
  out = static_cast<float>(v);
}

void JsonReader::Field(const nlohmann::json& object, const char* key, std::vector<std::string>& out) {
  const nlohmann::json* value = Find(object, key);
  if (value == nullptr) return;
  if (!value->is_array()) return WrongType(key, "a list of strings");
  // Collected separately and moved in at the end, so the document's list replaces the default
  // instead of adding to it. ["a", 5, "b"] gives two strings and a warning for element 1, and an
  // empty array clears the default.
  std::vector<std::string> list;
  list.reserve(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    const nlohmann::json& element = (*value)[i];
    if (!element.is_string()) {
      Warn(std::string(key) + "[" + std::to_string(i) + "]", "is not a string; skipped");
      continue;
    }
    list.push_back(element.get<std::string>());
  }
  out = std::move(list);
}

}  // namespace OrvoGames::Config
