#include "replay/build_version.h"

#ifndef RINGFALL_BUILD_VERSION
#define RINGFALL_BUILD_VERSION RINGFALL_VERSION
#endif

namespace replay {

const std::string& BuildVersion() {
  static const std::string version = RINGFALL_BUILD_VERSION;
  return version;
}

}  // namespace replay
