#pragma once
// The preferences store: int / float / string values by key. Every write is
// committed before the call returns. Asking for a key with the wrong type
// reads as the caller's default with a warning.

#include <string>

namespace engine {

class PlayerPrefs {
 public:
  // Opens (or creates) the store file; an empty path keeps the store in memory.
  // A corrupt or unreadable file is moved aside and a fresh store starts.
  static bool Open(const std::string& path);
  static void Close();
  static std::string Path();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
};

}  // namespace engine
