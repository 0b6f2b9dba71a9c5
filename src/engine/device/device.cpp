/*
 * Answers questions about the machine and the app, such as screen size, language, model and
 * network reachability. Many answers are stored settings in one mutex-guarded static: they start
 * from fixed defaults and change only through the setters, so nothing here measures a screen or
 * probes a network. The language falls back to the locale variables when none is set. Model and
 * operating system are asked of uname on each call, with a fixed text if it fails.
 */
#include "engine/device/device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

struct DeviceState {
  std::mutex mutex;
  int width = 540;
  int height = 960;
  std::string language;  // empty: from the environment
  std::string uniqueId = "desktop-0000";
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

std::string EnvironmentLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // Unset, empty, "C" and "POSIX" values name no language, so the next variable is tried:
    // LC_ALL=C with LANG=de_DE.UTF-8 gives "German".
    if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX") {
      return Device::LanguageNameFromCode(value);
    }
  }
  return "English";
}

}  // namespace

int Device::screenWidth() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().width;
}
int Device::screenHeight() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().height;
}
void Device::SetScreenSize(int width, int height) {
  std::lock_guard<std::mutex> lock(State().mutex);
  // Sizes are kept at 1 or more, so zero or negative input cannot give callers a zero to divide
  // by.
  State().width = std::max(1, width);
  State().height = std::max(1, height);
}

std::string Device::systemLanguage() {
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (!State().language.empty()) return State().language;
  }
  return EnvironmentLanguage();
}

void Device::SetSystemLanguage(const std::string& name) {
  std::lock_guard<std::mutex> lock(State().mutex);
  // An empty name returns to detection from the environment.
  State().language = name;
}

std::string Device::LanguageNameFromCode(const std::string& code) {
  std::string c;
  for (char ch : code) {
    if (ch == '.' || ch == '@') break;
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    c.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch == '_' ? '-' : ch))));
  }
  // Without a '-', find returns npos and substr keeps the whole code.
  const std::string lang = c.substr(0, c.find('-'));
  if (lang == "zh") {
    // Chinese is told apart by region or script: "zh_TW.UTF-8" was reduced to "zh-tw" and is
    // traditional, bare "zh" stays "Chinese", and other forms such as "zh-cn" count as simplified.
    if (c == "zh-tw" || c == "zh-hk" || c == "zh-hant" || c == "zh-mo") return "ChineseTraditional";
    if (c == "zh") return "Chinese";
    return "ChineseSimplified";
  }
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},  {"de", "German"},  {"it", "Italian"}, {"es", "Spanish"}, {"pt", "Portuguese"},
      {"ja", "Japanese"}, {"fr", "French"},  {"ru", "Russian"}, {"ko", "Korean"},  {"nl", "Dutch"},
      {"pl", "Polish"},   {"tr", "Turkish"}, {"ar", "Arabic"},  {"sv", "Swedish"}, {"uk", "Ukrainian"},
  };
  for (const auto& [k, name] : kNames) {
    if (lang == k) return name;
  }
  return "Unknown";
}

std::string Device::deviceModel() {
  utsname u{};
  if (uname(&u) == 0) return std::string("Desktop ") + u.sysname + " " + u.machine;
  return "Desktop";
}

std::string Device::deviceUniqueIdentifier() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().uniqueId;
}
void Device::SetDeviceUniqueIdentifier(const std::string& id) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().uniqueId = id;
}

std::string Device::appVersion() { return RINGFALL_VERSION; }
std::string Device::packageId() { return "com.ringfall.game"; }

std::string Device::operatingSystem() {
  utsname u{};
  if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
  return "Linux";
}

NetworkReachability Device::internetReachability() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().reachability;
}
void Device::SetInternetReachability(NetworkReachability reachability) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().reachability = reachability;
}

}  // namespace engine
