#pragma once
// The names single-instance bases log and look things up by. A type names
// itself with a static TypeName() (and FullTypeName() with its namespace,
// when that differs), so names are stable and readable on every compiler.

#include <concepts>
#include <string>
#include <string_view>

template <class T>
concept NamedType = requires {
  { T::TypeName() } -> std::convertible_to<std::string_view>;
};

template <NamedType T>
std::string TypeNameOf() {
  return std::string(T::TypeName());
}

// "orvo.MainThreadDispatcher"-style name; TypeName() when there is no FullTypeName().
template <NamedType T>
std::string FullTypeNameOf() {
  if constexpr (requires { T::FullTypeName(); }) {
    return std::string(T::FullTypeName());
  } else {
    return TypeNameOf<T>();
  }
}
