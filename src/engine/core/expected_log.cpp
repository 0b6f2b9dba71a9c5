/*
 * Joins context and reason into one line; with both empty it still writes an empty line.
 */
#include "engine/core/expected_log.h"

namespace engine {

void LogFailure(LogType level, std::string_view tag, std::string_view context, std::string_view reason) {
  std::string line(context);
  if (!context.empty() && !reason.empty()) line += ": ";
  line += reason;
  Log::Write(level, LogTag{tag}, line);
}

}  // namespace engine
