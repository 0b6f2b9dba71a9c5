// Temporary in-memory store; the SQLite store replaces it.
#include "engine/storage/player_prefs.h"

#include <map>
#include <variant>

#include "engine/core/log.h"

namespace engine {
namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value>& Store() {
  static std::map<std::string, Value> store;
  return store;
}
template <typename T>
T Get(const std::string& key, T def) {
  auto it = Store().find(key);
  if (it == Store().end()) return def;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  Log::Warning("[PlayerPrefs] key '" + key + "' holds another type; default used");
  return def;
}
}  // namespace

bool PlayerPrefs::Open(const std::string&) { return true; }
void PlayerPrefs::Close() { Store().clear(); }
std::string PlayerPrefs::Path() { return ""; }
int PlayerPrefs::GetInt(const std::string& key, int d) { return Get<int>(key, d); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Get<float>(key, d); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) { return Get<std::string>(key, d); }
void PlayerPrefs::SetInt(const std::string& key, int v) { Store()[key] = v; }
void PlayerPrefs::SetFloat(const std::string& key, float v) { Store()[key] = v; }
void PlayerPrefs::SetString(const std::string& key, const std::string& v) { Store()[key] = v; }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().count(key) != 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().erase(key); }
void PlayerPrefs::DeleteAll() { Store().clear(); }

}  // namespace engine
