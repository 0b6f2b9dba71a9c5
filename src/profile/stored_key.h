#pragma once
// One key of the preferences store with its type and the value it reads as
// while nothing is stored. Reads and writes go through the key, so a key is
// always read and written with the same name and type.

#include <string>
#include <string_view>

namespace ringfall::profile {

template <class T>
struct ValueOf {
  using Type = T;
};
template <>
struct ValueOf<std::string_view> {
  using Type = std::string;
};

template <class Fallback>
class StoredKey {
 public:
  using Value = typename ValueOf<Fallback>::Type;

  constexpr StoredKey(std::string_view name, Fallback fallback) : name_(name), fallback_(fallback) {}

  constexpr std::string_view name() const { return name_; }
  constexpr Fallback fallback() const { return fallback_; }

  // The stored value, or the key's fallback (another one when given) while
  // nothing, or a value of another type, is stored.
  Value Get() const;
  Value Get(const Value& fallback) const;
  // True once the value is committed (see engine::PlayerPrefs).
  bool Set(const Value& value) const;
  bool Has() const;
  void Delete() const;

 private:
  std::string_view name_;
  Fallback fallback_;
};

using IntKey = StoredKey<int>;
using FloatKey = StoredKey<float>;
using StringKey = StoredKey<std::string_view>;

extern template class StoredKey<int>;
extern template class StoredKey<float>;
extern template class StoredKey<std::string_view>;

}  // namespace ringfall::profile
