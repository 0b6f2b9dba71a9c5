#pragma once
// The preferences store: int / float / string values by key, kept in an SQLite
// file (see prefs_database.h). Every write is committed before the call
// returns, so a killed process loses no acknowledged write. Asking for a key
// with the wrong type reads as the caller's default with a warning. All calls
// are serialised by one lock and may come from any thread.
//
// storage/ owns the store and its file; it calls only engine/core.

#include <string>
#include <utility>
#include <vector>

#include "engine/storage/prefs_value.h"

namespace engine {

class PlayerPrefs {
 public:
  // Opens (or creates) the store file, creating missing parent folders; an
  // empty path keeps the store in memory. A corrupt or unreadable file is
  // moved aside (renamed with a timestamp suffix, an error line) and a fresh
  // store starts. Returns false only when no file could be used at all; the
  // store then runs in memory, so the game never stops over its save file.
  static bool Open(const std::string& path);
  // Closes the file. Calls made while no store is open use a fresh in-memory
  // store.
  static void Close();
  // The open file, or "" for an in-memory store.
  static std::string Path();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // True once the value is committed; false (with an error line) when the
  // store refused it. A NaN float is refused.
  static bool SetInt(const std::string& key, int value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every stored key with its typed value, in key order (replays keep a
  // profile this way). Unusable rows are left out with a warning.
  static std::vector<std::pair<std::string, PrefsValue>> Snapshot();
  // Stores `value` under `key` with its own type.
  static bool Set(const std::string& key, const PrefsValue& value);
};

}  // namespace engine
