#pragma once
// How the simulated SDK's ads look in the desktop window: an opaque
// full-screen panel over the game with a house ad (picture, headline, call
// to action), a countdown and a close button (closing before the countdown
// ends skips the ad; tapping the panel is a click), a banner strip along the
// bottom and a native card in the box the game asks for, each with a house
// ad of its own.
// They live on a persistent overlay canvas drawn over every other one.
// Headless runs install no presenter; the SDK then plays the player's part.

#include <functional>
#include <memory>
#include <string>

#include "ads/sdk/ad_presenter.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ringfall::ads::desktop {

// The overlay's component: runs the countdown of the open full-screen ad.
class AdOverlay : public engine::Component {
 public:
  static constexpr int kSortingOrder = 10000;

  void Update() override;
  void OnDestroy() override;

  // The widgets (built by DesktopAdPresenter).
  engine::Ref<engine::GameObject> fullScreen, banner, native;
  engine::Ref<engine::Text> title, countdown, closeLabel;
  // The house ad each one shows: picture, headline, call to action.
  struct Creative {
    engine::Ref<engine::Image> art;
    engine::Ref<engine::Text> headline, action;
  };
  Creative fullScreenAd, bannerAd, nativeAd;

  double remaining = 0.0;
  bool autoClose = false;
  bool holdsSplash = false;  // the open ad is the splash, which froze the round
  std::function<void()> clicked;
  std::function<void(sdk::FullScreenEnd)> ended;

  // The player closes the open ad.
  void Close();
};

class DesktopAdPresenter final : public sdk::AdPresenter {
 public:
  // With `autoClose`, a full-screen ad closes itself when its countdown ends
  // (windowed autoplay runs).
  explicit DesktopAdPresenter(bool autoClose = false) : autoClose_(autoClose) {}

  void ShowFullScreen(const sdk::FullScreenAd& ad, std::function<void()> clicked,
                      std::function<void(sdk::FullScreenEnd)> ended) override;
  void ShowBanner(const std::string& unitId, const sdk::PixelRect& rect) override;
  void HideBanner(const std::string& unitId) override;
  void ShowNative(const std::string& unitId, const sdk::PixelRect& box, int style) override;
  void HideNative(const std::string& unitId) override;

  // The overlay, built on first use (and again after an engine reset).
  AdOverlay& Overlay();

 private:
  bool autoClose_;
  engine::Ref<AdOverlay> overlay_;
};

// Installs the desktop presenter on the process's SDK (windowed runs).
void InstallDesktopAdPresenter(bool autoClose = false);
// Back to no presenter (the window closes).
void RemoveDesktopAdPresenter();

}  // namespace ringfall::ads::desktop
