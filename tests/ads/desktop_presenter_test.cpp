/*
 * Drives the desktop ad overlay through AdManager and the simulated SDK, and checks both what the
 * player sees and what the listener is told. SetUp hands the presenter to the SDK before InitAd,
 * then runs 1.1 s so that a first rewarded video is ready to show. Tests read panels and labels
 * through Overlay(), press buttons with Click(), and run frames before they compare the recorded
 * listener calls, since those arrive later than the click or show that causes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/desktop/desktop_ad_presenter.h"
#include "ads/desktop/house_ads.h"
#include "ads/round_freeze.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/ads_fixture.h"

namespace adstest {
namespace {

using ringfall::ads::AdManager;
using ringfall::ads::desktop::DesktopAdPresenter;
using Calls = std::vector<std::string>;

class DesktopPresenterTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    presenter = std::make_shared<DesktopAdPresenter>();
    sdk->SetPresenter(presenter);
    AdManager::Instance()->InitAd({MediationConfig()}, GameConfig(0));
    Run(1.1);
  }
  // The returned log keeps filling as later frames run, so callers compare it again after a click
  // or a wait. The two frames bring the panel up and let the first listener call arrive.
  std::shared_ptr<ListenerLog> ShowReward() {
    auto log = std::make_shared<ListenerLog>();
    AdManager::Instance()->ShowRewardedVideo(RecordingListener(log), "GoOnGame");
    Frames(2);
    return log;
  }
  // Looks the button up on each call, so it follows whichever presenter the test has installed.
  // The full-screen panel must have a child named "Close".
  engine::Button* CloseButton() {
    return presenter->Overlay().fullScreen->transform()->Find("Close")->gameObject()->GetComponent<engine::Button>();
  }
  // A test that replaces this must also call SetPresenter, or the SDK goes on using the old one.
  std::shared_ptr<DesktopAdPresenter> presenter;
};

TEST_F(DesktopPresenterTest, ARewardedVideoWaitsForThePlayerAndCountsDown) {
  auto log = ShowReward();
  auto& o = presenter->Overlay();
  ASSERT_TRUE(o.fullScreen->activeSelf());
  EXPECT_EQ(o.title->text(), "Rewarded video");
  EXPECT_EQ(o.countdown->text(), "5 s");
  Run(2.0);
  EXPECT_EQ(o.countdown->text(), "3 s");
  EXPECT_EQ(o.closeLabel->text(), "Skip");
  // Thirty seconds is far past the five-second countdown, yet the log still holds only "show":
  // this presenter changes the label from "Skip" to "Close" and leaves the ending to the player.
  Run(30.0);  // nobody closes it
  EXPECT_EQ(log->calls, Calls{"show"});
  EXPECT_EQ(o.closeLabel->text(), "Close");
  ASSERT_TRUE(CloseButton()->Click());
  Frames(2);
  EXPECT_FALSE(o.fullScreen->activeSelf());
  EXPECT_EQ(log->calls, (Calls{"show", "close"}));
}

TEST_F(DesktopPresenterTest, ClosingBeforeTheCountdownEndsSkipsTheReward) {
  auto log = ShowReward();
  // One second into the countdown of five, the same button ends the show as "dismiss" where a
  // later press gives "close".
  Run(1.0);
  ASSERT_TRUE(CloseButton()->Click());
  Frames(2);
  EXPECT_EQ(log->calls, (Calls{"show", "dismiss"}));
}

TEST_F(DesktopPresenterTest, TappingTheAdIsAClick) {
  auto log = ShowReward();
  // The panel itself carries a Button, apart from the one that closes the ad, and its click comes
  // out as a tracked event.
  ASSERT_TRUE(presenter->Overlay().fullScreen->GetComponent<engine::Button>()->Click());
  Frames(2);
  EXPECT_EQ(EventCount("Uparpu_RewardedVideo_Click"), 1);
}

TEST_F(DesktopPresenterTest, TheBannerIsAStripAlongTheBottom) {
  AdManager::Instance()->ShowBanner();
  auto& o = presenter->Overlay();
  ASSERT_TRUE(o.banner->activeSelf());
  const auto* rect = o.banner->GetComponent<engine::RectTransform>();
  // 918 x 143 px centred on x, its bottom on the screen's bottom edge (canvas origin at the centre).
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 918.0f);
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 143.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
  // The position is that of the strip's centre: the bottom edge lies at -960 and half of 143 is
  // 71.5, which gives -888.5.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -960.0f + 71.5f);
  AdManager::Instance()->HideBanner();
  EXPECT_FALSE(o.banner->activeSelf());
}

TEST_F(DesktopPresenterTest, TheGamesViewKeepsClearOfTheBanner) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  Frames(1);
  // The view checks below mean something only if this is the main camera.
  ASSERT_EQ(engine::Camera::main(), camera);
  AdManager::Instance()->ShowBanner();
  // The 143 px strip of the 1920 px screen: the camera draws above it.
  EXPECT_NEAR(camera->rect.y, 143.0f / 1920.0f, 1e-3f);
  // The top edge stays at 1 because the view gives up height only from below: y is about 0.0745
  // and the height about 0.9255.
  EXPECT_NEAR(camera->rect.y + camera->rect.height, 1.0f, 1e-6f);
  AdManager::Instance()->HideBanner();
  EXPECT_EQ(camera->rect, (engine::ViewportRect{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(DesktopPresenterTest, AnAutoClosingPresenterEndsTheAdWhenTheCountdownRunsOut) {
  // The rewarded video was loaded while the first presenter was in place; the show still goes to
  // the new one. Running 5.2 s passes the end of the five-second countdown with no click.
  presenter = std::make_shared<DesktopAdPresenter>(true);
  sdk->SetPresenter(presenter);
  auto log = ShowReward();
  Run(5.2);
  EXPECT_EQ(log->calls, (Calls{"show", "close"}));
}

TEST_F(DesktopPresenterTest, AFullScreenAdDrawsOverTheBannerAndTheNativeCard) {
  // No ad has to be up for this, as the order lies in the overlay's hierarchy and not in what is
  // active.
  auto& o = presenter->Overlay();
  // Later siblings draw on top.
  EXPECT_GT(o.fullScreen->transform()->GetSiblingIndex(), o.banner->transform()->GetSiblingIndex());
  EXPECT_GT(o.fullScreen->transform()->GetSiblingIndex(), o.native->transform()->GetSiblingIndex());
}

TEST_F(DesktopPresenterTest, TheSplashPanelFreezesTheRoundUntilItCloses) {
  using ringfall::ads::RoundFreeze;
  struct Case {
    const char* name;
    bool destroyOverlay;  // the overlay goes (engine reset) while the splash is up
  };
  // The destroying case comes last, because it takes away the overlay that the other case needs.
  for (const Case c : {Case{"closes itself", false}, Case{"overlay destroyed", true}}) {
    SCOPED_TRACE(c.name);
    sdk->ShowSplash(kSplash);
    Frames(1);
    EXPECT_TRUE(RoundFreeze::IsFrozen());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    if (c.destroyOverlay) {
      engine::Object::Destroy(presenter->Overlay().gameObject());
      Frames(1);
    } else {
      // The splash has to end while timeScale is 0, so its countdown cannot depend on scaled time.
      Run(5.5);
    }
    EXPECT_FALSE(RoundFreeze::IsFrozen());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
  }
}

TEST_F(DesktopPresenterTest, EveryAdShowsAHouseAdAndAFullScreenOneHidesTheGame) {
  // The turn of the creatives is kept outside the presenter, so it is reset to give the test a
  // known start.
  ringfall::ads::desktop::ResetHouseAds();
  auto& o = presenter->Overlay();
  auto log = ShowReward();
  ASSERT_TRUE(o.fullScreen->activeSelf());
  EXPECT_EQ(o.fullScreen->GetComponent<engine::Panel>()->color.a, 1.0f) << "opaque: the game does not show through";
  // Fatal, because the lines below dereference all three.
  ASSERT_TRUE(o.fullScreenAd.art && o.fullScreenAd.headline && o.fullScreenAd.action);
  EXPECT_FALSE(o.fullScreenAd.art->sprite.empty());
  EXPECT_FALSE(o.fullScreenAd.headline->text().empty());
  EXPECT_FALSE(o.fullScreenAd.action->text().empty());
  ASSERT_TRUE(CloseButton()->Click());
  Frames(2);

  AdManager::Instance()->ShowBanner();
  ASSERT_TRUE(o.banner->activeSelf());
  EXPECT_FALSE(o.bannerAd.art->sprite.empty());
  EXPECT_FALSE(o.bannerAd.action->text().empty());
  // The closed panel still holds its headline, so the two creatives can be compared.
  EXPECT_NE(o.bannerAd.headline->text(), o.fullScreenAd.headline->text()) << "the creatives take turns";
  AdManager::Instance()->HideBanner();
}

}  // namespace
}  // namespace adstest
