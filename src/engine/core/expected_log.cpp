#include "engine/core/expected_log.h"

namespace engine {

void LogFailure(LogType level, std::string_view tag, std::string_view context, std::string_view reason) {
  std::string line(context);
  if (!context.empty() && !reason.empty()) line += ": ";
  line += reason;
  (void)tag;
  Log::Write(level, line);
}

}  // namespace engine
