/*
 * Writes one monotonic timestamp to a file named by the environment, on the first call in the
 * process only.
 */
#include "app/first_frame_mark.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace ringfall::app {

void MarkFirstFrame() {
  static bool marked = false;
  if (marked) return;
  // Set before the path is read, so an unset variable or a failed write is not tried again on
  // later frames.
  marked = true;
  const char* path = std::getenv("RINGFALL_FIRST_FRAME_MARK");
  if (path == nullptr || *path == '\0') return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  FILE* f = std::fopen(path, "w");
  if (f == nullptr) {
    engine::Log::Warning(std::string("cannot write the first-frame mark to ") + path);
    return;
  }
  std::fprintf(f, "%lld\n", ns);
  std::fclose(f);
}

}  // namespace ringfall::app
