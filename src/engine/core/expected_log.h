#pragma once
// Log-and-default for entry points: where outside input arrives (a file, a
// reply, a command line), a failed parse or a call that failed with a reason
// becomes one log line and a safe value, never a crash or a silent default.
//
//   const Settings settings = RF_VALUE_OR_LOG(ParseSettings(text), Warning, "settings.bad_file",
//                                             "settings: ignored", Settings{});
//
// logs "settings: ignored: <reason>" at Warning with the tag "settings.bad_file"
// and yields Settings{} when ParseSettings failed, else its value. The default
// is evaluated only on failure. An empty context logs the reason alone.
//
// The result may be a tl::expected<T, E> (E a string, or a type with a
// DescribeError(const E&) found by argument-dependent lookup) or a
// std::optional<T> (no reason: the context alone is logged).
// Tags are dotted lower_snake_case, subsystem first; tests match them instead
// of the wording, so a tag stays as it is once used.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <tl/expected.hpp>

#include "engine/core/log.h"

namespace engine {

// Writes "<context>: <reason>" (or whichever of the two is not empty) at `level`.
void LogFailure(LogType level, std::string_view tag, std::string_view context, std::string_view reason);

namespace expected_log_detail {

template <typename E>
std::string Reason(const E& error) {
  if constexpr (std::is_convertible_v<const E&, std::string_view>) {
    return std::string(std::string_view(error));
  } else {
    return DescribeError(error);
  }
}

}  // namespace expected_log_detail

template <typename T, typename E, typename MakeFallback>
T ValueOrLog(tl::expected<T, E> result, LogType level, std::string_view tag, std::string_view context,
             MakeFallback&& makeFallback) {
  if (result) return std::move(*result);
  LogFailure(level, tag, context, expected_log_detail::Reason(result.error()));
  return static_cast<T>(std::forward<MakeFallback>(makeFallback)());
}

template <typename T, typename MakeFallback>
T ValueOrLog(std::optional<T> result, LogType level, std::string_view tag, std::string_view context,
             MakeFallback&& makeFallback) {
  if (result) return std::move(*result);
  LogFailure(level, tag, context, {});
  return static_cast<T>(std::forward<MakeFallback>(makeFallback)());
}

}  // namespace engine

// `level` is a LogType name (Info, Warning, Error); `fallback` is evaluated only on failure.
#define RF_VALUE_OR_LOG(result, level, tag, context, fallback) \
  ::engine::ValueOrLog((result), ::engine::LogType::level, (tag), (context), [&] { return (fallback); })
