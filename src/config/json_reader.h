#pragma once
// A tolerant reader for records in outside JSON documents. An absent or null
// key keeps the field's default; a value of the wrong type keeps the default
// and is reported as a warning that names the field (never its value, which
// may be a key). nlohmann's own from_json throws on such values; this never
// does. Records provide ReadJsonFields (see json_record.h), found by ADL.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace OrvoGames::Config {

class JsonReader {
 public:
  // `documentName` prefixes the warnings ("GameConfig", "AppConfig").
  explicit JsonReader(std::string documentName);
  // Logs how many warnings were left out past the cap.
  ~JsonReader();
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  void Field(const nlohmann::json& object, const char* key, std::string& out);
  void Field(const nlohmann::json& object, const char* key, int& out);
  void Field(const nlohmann::json& object, const char* key, bool& out);
  void Field(const nlohmann::json& object, const char* key, float& out);
  // Elements that are not strings are skipped with a warning.
  void Field(const nlohmann::json& object, const char* key, std::vector<std::string>& out);

  // A list of records: elements that are not objects are skipped with a
  // warning; a value that is not an array keeps the default.
  template <class Record>
  void Field(const nlohmann::json& object, const char* key, std::vector<Record>& out) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) return;
    if (!value->is_array()) return WrongType(key, "a list");
    std::vector<Record> list;
    list.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
      const nlohmann::json& element = (*value)[i];
      const std::string segment = std::string(key) + "[" + std::to_string(i) + "]";
      if (!element.is_object()) {
        Warn(segment, "is not an object; skipped");
        continue;
      }
      Record record;
      ReadRecord(segment, element, record);
      list.push_back(std::move(record));
    }
    out = std::move(list);
  }

  // Reads the fields of `object` into `record` with `segment` (e.g.
  // "configs[2]") added to the warnings' field path.
  template <class Record>
  void ReadRecord(std::string_view segment, const nlohmann::json& object, Record& record) {
    const std::size_t mark = path_.size();
    Append(segment);
    ReadJsonFields(*this, object, record);
    path_.resize(mark);
  }

  // A warning about the field `key` under the current path.
  void Warn(std::string_view key, std::string_view problem);

  int warningCount() const { return warnings_; }

  static constexpr int kMaxLoggedWarnings = 20;

 private:
  // The value under `key`, or nullptr when absent or null.
  static const nlohmann::json* Find(const nlohmann::json& object, const char* key);
  void WrongType(std::string_view key, std::string_view expected);
  void Append(std::string_view segment);

  std::string document_;
  std::string path_;
  int warnings_ = 0;
};

}  // namespace OrvoGames::Config
