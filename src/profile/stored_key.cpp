/*
 * Connects typed keys to the engine's preferences store. Get and Set hand the key's name and a
 * Value to the overloaded Read and Write helpers, and the type of that Value selects the int,
 * float or string accessor at compile time.
 */
#include "profile/stored_key.h"

#include "engine/storage/player_prefs.h"

namespace ringfall::profile {

using engine::PlayerPrefs;

namespace {

int Read(const std::string& name, int fallback) { return PlayerPrefs::GetInt(name, fallback); }
float Read(const std::string& name, float fallback) { return PlayerPrefs::GetFloat(name, fallback); }
std::string Read(const std::string& name, const std::string& fallback) {
  return PlayerPrefs::GetString(name, fallback);
}
bool Write(const std::string& name, int value) { return PlayerPrefs::SetInt(name, value); }
bool Write(const std::string& name, float value) { return PlayerPrefs::SetFloat(name, value); }
bool Write(const std::string& name, const std::string& value) { return PlayerPrefs::SetString(name, value); }

}  // namespace

template <class Fallback>
typename StoredKey<Fallback>::Value StoredKey<Fallback>::Get() const {
  // The conversion to Value matters for string keys: their fallback is a string_view, which does
  // not turn into the std::string that Read takes implicitly.
  return Read(std::string(name_), Value(fallback_));
}

template <class Fallback>
typename StoredKey<Fallback>::Value StoredKey<Fallback>::Get(const Value& fallback) const {
  return Read(std::string(name_), fallback);
}

template <class Fallback>
bool StoredKey<Fallback>::Set(const Value& value) const {
  return Write(std::string(name_), value);
}

template <class Fallback>
bool StoredKey<Fallback>::Has() const {
  return PlayerPrefs::HasKey(std::string(name_));
}

template <class Fallback>
void StoredKey<Fallback>::Delete() const {
  PlayerPrefs::DeleteKey(std::string(name_));
}

// The header declares these instantiations extern, so the member bodies are emitted here. Another
// key type needs a line here and in the header, plus Read and Write overloads.
template class StoredKey<int>;
template class StoredKey<float>;
template class StoredKey<std::string_view>;

}  // namespace ringfall::profile
