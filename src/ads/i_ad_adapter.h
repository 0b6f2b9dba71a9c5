#pragma once
// IAdAdapter: the one interface through which the ad manager talks to ad
// networks. Listeners may be null. Main thread only.

#include <memory>
#include <string>

#include "ads/ad_show_listener.h"
#include "config/ad_config.h"

namespace OrvoGames::ad {

using OrvoGames::Config::AdConfig;

class IAdAdapter {
 public:
  virtual ~IAdAdapter() = default;

  virtual void init(const std::string& appID, const std::string& appKey, const AdConfig& config) = 0;
  virtual void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) = 0;
  virtual void preloadInterstitialAd(int width, int height, bool vertical,
                                     std::shared_ptr<AdLoadListener> listener) = 0;
  virtual void hideBanner() = 0;
  virtual void showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) = 0;
  virtual void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) = 0;
  virtual void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) = 0;
  virtual bool canShowRewardAd() = 0;
  virtual bool canShowInterstitialAd() = 0;
  // The adapter's settings; none for a composite.
  virtual const AdConfig* getConfig() const = 0;
};

}  // namespace OrvoGames::ad
