/*
 * Draws the simulated SDK's ads as engine widgets on one overlay. Overlay() builds the full-screen
 * panel, the banner strip and the native card together, all hidden; the Show methods fill them
 * with house ads and switch them on. An open full-screen ad is then run by AdOverlay: Update
 * counts down, and Close, reached by the button, the countdown or a following ad, reports the
 * result through the stored callback. A splash also holds the round frozen, and that hold must be
 * released however the splash goes away.
 */
#include "ads/desktop/desktop_ad_presenter.h"

#include <algorithm>

#include <cmath>
#include <utility>

#include "ads/desktop/house_ads.h"
#include "ads/round_freeze.h"
#include "ads/sdk/simulated_ad_sdk.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ringfall::ads::desktop {
namespace {

engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
  engine::RectTransform::Of(*go);
  return go;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, int size,
                    engine::Vector2 anchor, engine::Vector2 boxSize) {
  engine::GameObject* go = Child(name, parent);
  engine::RectTransform::Of(*go)->Place(anchor, boxSize);
  auto* label = go->AddComponent<engine::Text>(text);
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Labels ignore raycasts, so a tap on the text reaches the button or panel behind it.
  label->raycastTarget = false;
  return label;
}

// A house ad's widgets in `parent`: the picture at `artAnchor`, the headline
// and a call-to-action button look, laid out for `parent`'s shape.
AdOverlay::Creative BuildCreative(engine::GameObject* parent, engine::Vector2 artAnchor, engine::Vector2 artSize,
                                  engine::Vector2 headlineAnchor, engine::Vector2 headlineSize, int headlineFont,
                                  engine::Vector2 actionAnchor, engine::Vector2 actionSize, int actionFont,
                                  const engine::Color& ink) {
  AdOverlay::Creative c;
  engine::GameObject* art = Child("Art", parent);
  engine::RectTransform::Of(*art)->Place(artAnchor, artSize);
  c.art = art->AddComponent<engine::Image>();
  c.art->raycastTarget = false;
  c.headline = Label("Headline", parent, "", headlineFont, headlineAnchor, headlineSize);
  c.headline->color = ink;
  c.headline->SetResizeTextForBestFit(true);
  // Long headlines shrink to fit, down to 18 at the smallest. Callers pass 72, 40 and 44 as the
  // upper end, which must stay above 18.
  c.headline->SetBestFitRange(18, headlineFont);
  engine::GameObject* action = Child("CallToAction", parent);
  engine::RectTransform::Of(*action)->Place(actionAnchor, actionSize);
  auto* button = action->AddComponent<engine::Image>();
  button->sprite = "button_green";
  button->raycastTarget = false;  // a tap on it is a tap on the ad
  c.action = Label("Label", action, "", actionFont, {0.5f, 0.5f}, actionSize);
  return c;
}

void ShowCreative(const AdOverlay::Creative& c, const HouseAd& ad) {
  if (engine::Image* art = c.art.get()) art->sprite = ad.sprite;
  if (engine::Text* headline = c.headline.get()) headline->SetText(ad.headline);
  if (engine::Text* action = c.action.get()) action->SetText(ad.callToAction);
}

// A screen box (pixels from the top-left corner) placed on the overlay canvas.
void PlaceOnScreen(engine::GameObject& go, const engine::Canvas& canvas, const sdk::PixelRect& r) {
  // Pixels are divided by the canvas scale, and y is flipped because the offset runs upward from
  // the screen centre. On a 1080x1920 screen at scale 2, a 1080x150 box at (0, 1770) has its
  // centre at (540, 1845), which gives a size of 540x75 and an offset of (0, -442.5).
  const float s = canvas.scaleFactor();
  const float width = static_cast<float>(engine::Device::screenWidth());
  const float height = static_cast<float>(engine::Device::screenHeight());
  const float cx = static_cast<float>(r.x) + static_cast<float>(r.width) * 0.5f;
  const float cy = static_cast<float>(r.y) + static_cast<float>(r.height) * 0.5f;
  engine::RectTransform::Of(go)->Place({0.5f, 0.5f},
                                       {static_cast<float>(r.width) / s, static_cast<float>(r.height) / s},
                                       {(cx - width * 0.5f) / s, (height * 0.5f - cy) / s});
}

const char* Title(sdk::AdFormat format) {
  switch (format) {
    case sdk::AdFormat::RewardedVideo:
      return "Rewarded video";
    case sdk::AdFormat::Interstitial:
      return "Advertisement";
    case sdk::AdFormat::Splash:
      return "Ringfall";
  }
  return "Advertisement";
}

}  // namespace

void AdOverlay::Update() {
  if (!fullScreen || !fullScreen->activeSelf()) return;
  if (remaining > 0.0) {
    // Unscaled time keeps the countdown running while game time is slowed or stopped.
    remaining = std::max(0.0, remaining - static_cast<double>(engine::Time::unscaledDeltaTime));
    if (countdown) {
      // Rounded up, so 2.1 seconds left reads "3 s" and "1 s" stays until the text is cleared at
      // zero.
      countdown->SetText(remaining > 0.0 ? std::to_string(static_cast<int>(std::ceil(remaining))) + " s" : "");
    }
    if (remaining <= 0.0 && closeLabel) closeLabel->SetText("Close");
  }
  // Kept outside the countdown block so that an auto-closing ad that started with zero seconds
  // also closes.
  if (remaining <= 0.0 && autoClose) Close();
}

void AdOverlay::OnDestroy() {
  // An overlay destroyed with a splash still open does not run its ended callback, so the freeze
  // is released here. Clearing the flag in the same step keeps the release to one.
  if (std::exchange(holdsSplash, false)) RoundFreeze::Thaw(RoundFreeze::FreezeSource::Splash);
}

void AdOverlay::Close() {
  if (!fullScreen || !fullScreen->activeSelf()) return;
  // The panel is hidden and the callback moved out before it runs. A nested Close then returns at
  // the top, and a callback that opens another ad at once does not have its new callbacks wiped.
  fullScreen->SetActive(false);
  auto done = std::exchange(ended, nullptr);
  clicked = nullptr;
  // The time left decides the result: 0 gives Completed, 1.5 seconds left gives ClosedEarly,
  // whoever closed the ad.
  if (done) done(remaining <= 0.0 ? sdk::FullScreenEnd::Completed : sdk::FullScreenEnd::ClosedEarly);
}

AdOverlay& DesktopAdPresenter::Overlay() {
  if (AdOverlay* live = overlay_.get()) return *live;
  engine::GameObject* root = engine::GameObject::Create("AdOverlay");
  engine::Object::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = AdOverlay::kSortingOrder;
  root->AddComponent<engine::CanvasScaler>();
  engine::RectTransform::Of(*root);
  auto* o = root->AddComponent<AdOverlay>();

  engine::GameObject* full = Child("FullScreenAd", root);
  engine::RectTransform::Of(*full)->Stretch();
  // Opaque: nothing of the game shows through a full-screen ad.
  full->AddComponent<engine::Panel>()->color = engine::Color(0.07f, 0.08f, 0.15f, 1.0f);
  // Tapping the ad itself is a click.
  full->AddComponent<engine::Button>()->onClick.AddListener([o] {
    // Read at tap time, since each show sets its own callback and Close clears it. The plain
    // pointer holds because the button sits under the overlay's own root object.
    if (o->clicked) o->clicked();
  });
  o->title = Label("Title", full, "", 40, {0.3f, 0.93f}, {560, 90});
  o->title->color = engine::Color(0.7f, 0.72f, 0.8f, 1.0f);
  o->fullScreenAd = BuildCreative(full, {0.5f, 0.6f}, {620, 620}, {0.5f, 0.36f}, {940, 150}, 72, {0.5f, 0.24f},
                                  {600, 150}, 56, engine::Color::white());
  o->countdown = Label("Countdown", full, "", 44, {0.5f, 0.1f}, {600, 100});
  engine::GameObject* close = Child("Close", full);
  engine::RectTransform::Of(*close)->Place({0.85f, 0.93f}, {260, 110});
  close->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.9f);
  close->AddComponent<engine::Button>()->onClick.AddListener([o] { o->Close(); });
  o->closeLabel = Label("Label", close, "Skip", 44, {0.5f, 0.5f}, {260, 110});
  o->closeLabel->color = engine::Color::black();
  // Hidden until a show; activeSelf doubles as the "ad is open" test in Update and Close.
  full->SetActive(false);

  engine::GameObject* strip = Child("BannerAd", root);
  strip->AddComponent<engine::Panel>()->color = engine::Color(0.95f, 0.8f, 0.2f, 1.0f);
  o->bannerAd = BuildCreative(strip, {0.08f, 0.5f}, {110, 110}, {0.45f, 0.5f}, {520, 110}, 40, {0.85f, 0.5f},
                              {240, 100}, 34, engine::Color::black());
  strip->SetActive(false);

  engine::GameObject* card = Child("NativeAd", root);
  card->AddComponent<engine::Panel>()->color = engine::Color(1, 1, 1, 0.97f);
  card->AddComponent<engine::RectMask2D>();  // the card's shape follows the box the game gives it
  Label("Sponsored", card, "Sponsored", 28, {0.12f, 0.9f}, {200, 50})->color = engine::Color(0.45f, 0.45f, 0.5f, 1);
  o->nativeAd = BuildCreative(card, {0.2f, 0.45f}, {200, 200}, {0.62f, 0.62f}, {480, 110}, 44, {0.62f, 0.28f},
                              {360, 100}, 38, engine::Color(0.15f, 0.15f, 0.2f, 1));
  card->SetActive(false);
  // A full-screen ad covers the banner and the native card too.
  full->transform()->SetAsLastSibling();

  o->fullScreen = full;
  o->banner = strip;
  o->native = card;
  overlay_ = o;
  return *o;
}

void DesktopAdPresenter::ShowFullScreen(const sdk::FullScreenAd& ad, std::function<void()> clicked,
                                        std::function<void(sdk::FullScreenEnd)> ended) {
  AdOverlay& o = Overlay();
  // Must come before the fields below are overwritten: an ad still open reports its end with its
  // own time left and callback, and an open splash gives up its freeze before a new one is taken.
  o.Close();  // one full-screen ad at a time
  o.remaining = std::max(0.0, ad.seconds);
  // A splash closes itself at zero even when the presenter was made without autoClose.
  o.autoClose = autoClose_ || ad.format == sdk::AdFormat::Splash;
  o.clicked = std::move(clicked);
  o.ended = std::move(ended);
  if (ad.format == sdk::AdFormat::Splash) {
    // On a phone the game is paused behind the splash activity.
    RoundFreeze::Freeze(RoundFreeze::FreezeSource::Splash);
    o.holdsSplash = true;
    const engine::Ref<AdOverlay> self(&o);
    // Wraps the caller's callback. The flag is cleared before the thaw so that OnDestroy does not
    // release the freeze a second time, and the caller hears of the end only after the release.
    o.ended = [self, inner = std::move(o.ended)](sdk::FullScreenEnd end) {
      if (AdOverlay* live = self.get()) live->holdsSplash = false;
      RoundFreeze::Thaw(RoundFreeze::FreezeSource::Splash);
      if (inner) inner(end);
    };
  }
  if (o.title) o.title->SetText(Title(ad.format));
  ShowCreative(o.fullScreenAd, NextHouseAd());
  if (o.countdown) o.countdown->SetText(std::to_string(static_cast<int>(std::ceil(o.remaining))) + " s");
  // An ad of zero seconds must start with "Close", because Update changes this label only when a
  // running countdown reaches zero.
  if (o.closeLabel) o.closeLabel->SetText(o.remaining > 0.0 ? "Skip" : "Close");
  o.fullScreen->SetActive(true);
}

namespace {

// The game's view keeps clear of a banner along the bottom: the main camera
// draws above it (0: the whole screen again).
void ReserveBottom(float pixels) {
  engine::Camera* camera = engine::Camera::main();
  const float height = static_cast<float>(std::max(1, engine::Device::screenHeight()));
  if (!camera) return;
  // A 150-pixel strip on a 1920-pixel screen gives a share of about 0.078, leaving the camera the
  // upper 92 percent. The clamp keeps at least half the screen for the game, and the height of at
  // least 1 above avoids a division by zero.
  const float share = std::clamp(pixels / height, 0.0f, 0.5f);
  camera->rect = {0.0f, share, 1.0f, 1.0f - share};
}

}  // namespace

void DesktopAdPresenter::ShowBanner(const std::string&, const sdk::PixelRect& rect) {
  AdOverlay& o = Overlay();
  PlaceOnScreen(*o.banner, *o.gameObject()->GetComponent<engine::Canvas>(), rect);
  // A repeated call while the banner is visible moves it but keeps its house ad; a new one is
  // picked only when the strip was hidden.
  if (!o.banner->activeSelf()) ShowCreative(o.bannerAd, NextHouseAd());
  o.banner->SetActive(true);
  // A banner on the bottom edge takes its strip from the game's view.
  const float bottom = static_cast<float>(engine::Device::screenHeight() - rect.y);
  // Here bottom is the distance from the banner's top to the screen's lower edge. With a height of
  // 1920 and a 150-pixel banner at y 1770 it is 150, within 151, so 150 pixels are reserved; at y
  // 0 it is 1920 and nothing is. A gap of up to one pixel still counts as touching.
  ReserveBottom(rect.height > 0 && bottom <= static_cast<float>(rect.height) + 1.0f ? bottom : 0.0f);
}

void DesktopAdPresenter::HideBanner(const std::string&) {
  // Overlay() builds the widgets if need be, so hiding before the first show is allowed.
  Overlay().banner->SetActive(false);
  ReserveBottom(0.0f);
}

// Unit id and style are ignored: there is one native card, so a show for another unit moves that
// same card. The camera is left alone because the card lies over the game's view.
void DesktopAdPresenter::ShowNative(const std::string&, const sdk::PixelRect& box, int) {
  AdOverlay& o = Overlay();
  PlaceOnScreen(*o.native, *o.gameObject()->GetComponent<engine::Canvas>(), box);
  if (!o.native->activeSelf()) ShowCreative(o.nativeAd, NextHouseAd());
  o.native->SetActive(true);
}

void DesktopAdPresenter::HideNative(const std::string&) { Overlay().native->SetActive(false); }

void InstallDesktopAdPresenter(bool autoClose) {
  // No other reference to the presenter is kept here, so its lifetime is up to the SDK that
  // receives it.
  sdk::SimulatedAdSdk::Shared()->SetPresenter(std::make_shared<DesktopAdPresenter>(autoClose));
}

void RemoveDesktopAdPresenter() { sdk::SimulatedAdSdk::Shared()->SetPresenter(nullptr); }

}  // namespace ringfall::ads::desktop
