#pragma once
// How the simulated SDK puts its ads on the screen. Without a presenter the
// SDK plays the player's part itself (each ad ends as its settings say); with
// one, the player decides: the desktop presenter shows a full-screen panel
// with a countdown and a close button, a banner strip and a native card.
// All calls are on the main thread; rectangles are screen pixels measured
// from the top-left corner.

#include <functional>
#include <string>

namespace ringfall::ads::sdk {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

enum class AdFormat { RewardedVideo, Interstitial, Splash };

struct FullScreenAd {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  double seconds = 5.0;  // the countdown; closing before it ends skips the ad
};

enum class FullScreenEnd { Completed, ClosedEarly };

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Shows the ad; the presenter calls `clicked` for each click and `ended`
  // once, when the player closes it.
  virtual void ShowFullScreen(const FullScreenAd& ad, std::function<void()> clicked,
                              std::function<void(FullScreenEnd)> ended) = 0;
  virtual void ShowBanner(const std::string& unitId, const PixelRect& rect) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;
  virtual void ShowNative(const std::string& unitId, const PixelRect& box, int style) = 0;
  virtual void HideNative(const std::string& unitId) = 0;
};

}  // namespace ringfall::ads::sdk
