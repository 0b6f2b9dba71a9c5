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
  // empty path keeps the store in memory. A file SQLite finds corrupt or not
  // a database is moved aside (renamed with a timestamp suffix, an error
  // line) and a fresh store starts; a 0-byte file is a new profile (an info
  // line). A file that cannot be used now (in use, permission, read-only,
  // disk full) is left as it is. Returns false when no file could be used;
  // the store then runs in memory, so the game never stops over its save
  // file, and SavingProblem() says why. A write that fails later switches
  // the store to an in-memory copy the same way, with one error line.
  static bool Open(const std::string& path);
  // Why progress is not being saved to the file asked for; empty while it is.
  static std::string SavingProblem();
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
  // profile this way). Unusable or damaged rows are left out with a warning.
  // A value that fails its checksum reads as the caller's default, with a
  // warning naming the key.
  static std::vector<std::pair<std::string, PrefsValue>> Snapshot();
  // Stores `value` under `key` with its own type.
  static bool Set(const std::string& key, const PrefsValue& value);
};

}  // namespace engine
