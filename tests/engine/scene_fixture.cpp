/*
 * Keeps the one shared call log, created on first use.
 */
#include "scene_fixture.h"

namespace enginetest {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

}  // namespace enginetest
