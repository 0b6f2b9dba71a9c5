#pragma once
// The names single-instance bases log and look things up by. A type names
// itself with a static TypeName(), so names are stable and readable on every
// compiler.

#include <concepts>
#include <string>
#include <string_view>

namespace ringfall::platform {

template <class T>
concept NamedType = requires {
  { T::TypeName() } -> std::convertible_to<std::string_view>;
};

template <NamedType T>
std::string TypeNameOf() {
  return std::string(T::TypeName());
}

}  // namespace ringfall::platform
