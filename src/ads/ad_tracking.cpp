#include "ads/ad_tracking.h"

#include "engine/core/log.h"

namespace OrvoGames::ad {
namespace {

struct Observers {
  std::vector<std::pair<int, AdEventObserver>> list;
  int next = 1;
};

Observers& observers() {
  static Observers o;
  return o;
}

std::string Describe(const std::string& eventName, const AdEventParams* params) {
  std::string line = "[AdEvent] " + eventName;
  if (params) {
    line += " {";
    bool first = true;
    for (const auto& [key, value] : *params) {
      line += (first ? "" : ",") + key + ": " + value;
      first = false;
    }
    line += "}";
  }
  return line;
}

}  // namespace

void AdTracking::Track(const std::string& eventName, const AdEventParams* params) {
  engine::Log::Info(Describe(eventName, params));
  const auto list = observers().list;
  for (const auto& [handle, observer] : list) observer(eventName, params);
}

int AdTracking::AddObserver(AdEventObserver observer) {
  Observers& o = observers();
  o.list.emplace_back(o.next, std::move(observer));
  return o.next++;
}

void AdTracking::RemoveObserver(int handle) {
  std::erase_if(observers().list, [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace OrvoGames::ad
