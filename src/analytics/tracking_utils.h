#pragma once
// The small game utilities the trackers and the error reporter read: the
// Unix time in milliseconds, the stored A/B user label, the one-line log
// text of a dictionary, the local date-time text of a report, and the
// device's Android id (on desktop a stable stand-in derived from the
// device's unique identifier).

#include <cstdint>
#include <string>

#include "analytics/track_params.h"

namespace OrvoGames::Tracking {

int64_t CurrentTimeMillis();
// The preferences string "userLabel", or "" when it was never stored.
std::string StoredUserLabel();
// {"key": "value","key2": "value2"}: keys and values as they are, for logs only.
std::string DictionaryToJson(const TrackParams& params);
// "2026-01-02 15:04:05" in the local time zone.
std::string LocalDateTimeText();
std::string DeviceIdfa();

}  // namespace OrvoGames::Tracking
