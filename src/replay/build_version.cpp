#include "replay/build_version.h"

// Written by the build (cmake/build_version.cmake).
#include "ringfall_build_version.inc"

namespace replay {

const std::string& BuildVersion() {
  static const std::string version = RINGFALL_BUILD_VERSION;
  return version;
}

}  // namespace replay
