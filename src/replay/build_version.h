#pragma once
// The program's build version: the project version, plus "+g<commit>" when
// the source was a git checkout at configure time. Replays are only played
// by the build that made them.

#include <string>

namespace replay {

const std::string& BuildVersion();

}  // namespace replay
