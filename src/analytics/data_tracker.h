#pragma once
// DataTracker: one analytics back-end the tracking manager fans events out to.

#include <string>

#include "analytics/track_params.h"

namespace OrvoGames::Tracking {

class DataTracker {
 public:
  virtual ~DataTracker() = default;
  virtual void init(const std::string& parameters) = 0;
  // `label` is the user's A/B label; `parameters` may be null (none).
  virtual void trackEvent(const std::string& eventName, const std::string& label, const TrackParams* parameters) = 0;
  virtual void trackLevel(const std::string& type, const std::string& level) = 0;
};

}  // namespace OrvoGames::Tracking
