/*
 * Builds one adapter per ad configuration and passes ad calls on to them. The vector form of init
 * fills adapters_, and the load, show and query methods walk that list in order, so configuration
 * order is network priority. Before that init the list is empty, so shows do nothing and the
 * canShow checks return false.
 */
#include "ads/composite_ad_adapter.h"

#include "ads/ad_adapter_registry.h"
#include "engine/core/log.h"

namespace OrvoGames::ad {
namespace {

// An adapter without a configuration counts as disabled. The flag is a pointer to member, so one
// test serves reward, interstitial and banner.
bool Enabled(const IAdAdapter& a, bool AdConfig::*flag) {
  const AdConfig* config = a.getConfig();
  return config && config->*flag;
}

}  // namespace

void CompositeAdAdapter::init(const std::vector<AdConfig>& adConfigs) {
  for (const AdConfig& config : adConfigs) {
    engine::Log::Info("Initialize Ad:" + config.adID);
    std::shared_ptr<IAdAdapter> adapter = AdAdapterRegistry::Create(AdAdapterRegistry::ClassNameFor(config.adID));
    if (!adapter) {
      engine::Log::Error("AdAdapter is Null![adID=" + config.adID + "]");
      continue;
    }
    // Initialised before it joins the list, so the methods that walk adapters_ meet only adapters
    // whose init has been called.
    adapter->init(config.appID, config.appKey, config);
    adapters_.push_back(std::move(adapter));
  }
}

std::shared_ptr<IAdAdapter> CompositeAdAdapter::GetAdAdapter(const std::string& adID) const {
  for (const auto& a : adapters_) {
    const AdConfig* config = a->getConfig();
    if (config && config->adID == adID) return a;
  }
  return nullptr;
}

// Does nothing, as the composite has no single configuration; its adapters come from the vector
// overload.
void CompositeAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}

void CompositeAdAdapter::preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) {
  for (const auto& a : adapters_) {
    if (Enabled(*a, &AdConfig::enableReward)) a->preloadRewardVideoAd(vertical, listener);
  }
}

void CompositeAdAdapter::preloadInterstitialAd(int width, int height, bool vertical,
                                               std::shared_ptr<AdLoadListener> listener) {
  for (const auto& a : adapters_) {
    if (Enabled(*a, &AdConfig::enableInterstitial)) a->preloadInterstitialAd(width, height, vertical, listener);
  }
}

void CompositeAdAdapter::hideBanner() {
  for (const auto& a : adapters_) {
    if (Enabled(*a, &AdConfig::enableBanner)) a->hideBanner();
  }
}

void CompositeAdAdapter::showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) {
  for (const auto& a : adapters_) {
    // There is no readiness test here, unlike the other shows, and later adapters are not tried
    // after this one.
    if (Enabled(*a, &AdConfig::enableBanner)) return a->showBannerAd(width, height, showAtTop, listener);
  }
}

void CompositeAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  for (const auto& a : adapters_) {
    if (Enabled(*a, &AdConfig::enableInterstitial) && a->canShowInterstitialAd())
      return a->showInterstitialAd(listener, position);
  }
}

void CompositeAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  for (const auto& a : adapters_) {
    // With A disabled for reward, B enabled but not ready and C ready, the loop passes A and B,
    // and C plays the video.
    if (Enabled(*a, &AdConfig::enableReward) && a->canShowRewardAd()) return a->showRewardVideo(listener, position);
  }
}

bool CompositeAdAdapter::canShowRewardAd() {
  for (const auto& a : adapters_) {
    // Same test as in showRewardVideo, so true means a show made now would find an adapter.
    if (Enabled(*a, &AdConfig::enableReward) && a->canShowRewardAd()) return true;
  }
  return false;
}

bool CompositeAdAdapter::canShowInterstitialAd() {
  for (const auto& a : adapters_) {
    if (Enabled(*a, &AdConfig::enableInterstitial) && a->canShowInterstitialAd()) return true;
  }
  return false;
}

}  // namespace OrvoGames::ad
