#pragma once
// CompositeAdAdapter: the interface fanned out over every configured ad
// network, in configuration order. Loads and hides go to every adapter
// enabled for the kind; a show goes to the first enabled one that has an ad
// ready (none ready: nothing happens, the listener is not called); the banner
// shows on the first banner-enabled adapter.

#include <memory>
#include <string>
#include <vector>

#include "ads/i_ad_adapter.h"

namespace OrvoGames::ad {

class CompositeAdAdapter : public IAdAdapter {
 public:
  // Creates and initialises one adapter per configuration; unknown adIDs are
  // logged and skipped.
  void init(const std::vector<AdConfig>& adConfigs);
  // The first adapter whose configuration has this adID, or nullptr.
  std::shared_ptr<IAdAdapter> GetAdAdapter(const std::string& adID) const;
  const std::vector<std::shared_ptr<IAdAdapter>>& adapters() const { return adapters_; }

  void init(const std::string& appID, const std::string& appKey, const AdConfig& config) override;
  void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void hideBanner() override;
  void showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) override;
  void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  bool canShowRewardAd() override;
  bool canShowInterstitialAd() override;
  const AdConfig* getConfig() const override { return nullptr; }

 private:
  std::vector<std::shared_ptr<IAdAdapter>> adapters_;
};

}  // namespace OrvoGames::ad
