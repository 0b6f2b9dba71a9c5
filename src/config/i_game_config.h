#pragma once
// The settings of the remote configuration that the shared modules (ads,
// tracking, error reports, the A/B choice) read, whatever the game's own
// record adds to them.

#include <string>

namespace OrvoGames::Config {

class IGameConfig {
 public:
  virtual ~IGameConfig() = default;

  virtual std::string getUserLabel() const = 0;
  virtual int getLabelRatio() const = 0;
  virtual int getAdLoadInterval() const = 0;
  virtual bool shouldPreloadAdBeforeShow() const = 0;
  virtual bool shouldPreloadAdAfterClose() const = 0;
  virtual bool shouldPreLoadBeforeCheck() const = 0;
  virtual bool shouldOpenErrorReport() const = 0;
  virtual bool shouldOpenDataTracker() const = 0;
  virtual bool shouldOpenDataTrackerBase() const = 0;
};

}  // namespace OrvoGames::Config
