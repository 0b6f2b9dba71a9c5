#pragma once
// Points the event and error reports at a report server: base address +
// "/event" and base address + "/MusicError". An empty address turns both off.

#include <string>

namespace OrvoGames::Tracking {

void SetReportServer(const std::string& baseUrl);

}  // namespace OrvoGames::Tracking
