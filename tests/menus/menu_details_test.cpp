// Smaller pieces of the menu, as a player meets them: what a skin cell shows,
// the hourly offer coming back on its own, the menu's frame timing.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ball/perf_marks.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menu_fixture.h"
#include "menus/coming_soon.h"
#include "menus/gift_shop.h"
#include "menus/key_actions.h"
#include "menus/menu_router.h"
#include "menus/page_dots.h"
#include "menus/seen_ads.h"
#include "menus/skin_list.h"
#include "menus/tip_bubble.h"
#include "profile/profile.h"
#include "round/round_services.h"

using ball::PerfMarks;
using ringfall::round::IRoundAds;

namespace menus_test {
namespace {

using engine::PlayerPrefs;

TEST_F(MenuSceneTest, SkinCellsShowAConditionOnlyForSkinsNotOwned) {
  PlayerPrefs::SetString("strSkin", "10100000000000000000");
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/skinsButton"));
  struct Case {
    int id;
    bool desc, bar, lock;
  };
  for (const Case& c : {Case{0, false, false, false},    // owned and worn
                        Case{2, false, false, false},    // owned
                        Case{1, false, true, true},      // level 5: a progress bar
                        Case{12, true, false, true}}) {  // bought with cash: the price text
    ringfall::menus::SkinCell* cell = SkinCellOf(c.id);
    ASSERT_NE(cell, nullptr) << c.id;
    EXPECT_EQ(cell->desc->activeInHierarchy(), c.desc) << c.id;
    EXPECT_EQ(cell->progressBar->activeInHierarchy(), c.bar) << c.id;
    EXPECT_EQ(cell->notGetList.front()->activeInHierarchy(), c.lock) << c.id;
  }
  EXPECT_NE(SkinCellOf(12)->desc->GetComponent<engine::Text>()->text().find("0.99"), std::string::npos);
}

TEST_F(MenuSceneTest, TheReviveMoneyOfferReturnsOnTheHomeScreenAfterItsHour) {
  PlayerPrefs::SetInt("currentLevel", 7);
  Load();
  const char* offer = "MenuCanvas/mainScence/reviveOffer/AnChanceToGetRevive";
  ASSERT_TRUE(Tap(offer));
  EXPECT_FALSE(Visible(offer));
  Frames(120);  // two seconds: checked again, still inside the hour
  EXPECT_FALSE(Visible(offer));
  clock.Advance(3600.0);
  Frames(70);  // just over a second: the next check shows it
  EXPECT_TRUE(Visible(offer));
}

TEST_F(MenuSceneTest, TheMenuFrameIsTimedUnderItsName) {
  std::vector<std::pair<std::string, char>> marks;
  PerfMarks::start = [&](const char* name) { marks.emplace_back(name, 's'); };
  PerfMarks::end = [&](const char* name, double ms) { marks.emplace_back(name, ms >= 0.0 ? 'e' : '?'); };
  Load();
  marks.clear();
  Frames(1);
  PerfMarks::start = nullptr;
  PerfMarks::end = nullptr;
  int started = -1, ended = -1;
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
    if (marks[i].first != "UI") continue;
    if (marks[i].second == 's') started = started < 0 ? i : started;
    if (marks[i].second == 'e') ended = i;
  }
  ASSERT_GE(started, 0);
  EXPECT_GT(ended, started);  // one start, then its end with a duration
  EXPECT_EQ(std::count(marks.begin(), marks.end(), std::make_pair(std::string("UI"), 's')), 1);
}

TEST_F(MenuSceneTest, TheShopButtonOpensTheShopWithItsComingSoonRibbon) {
  Load();
  const char* ribbon = "MenuPanels/secondFuncBox/ShopBox/card/skinsComingSoon";
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/shopButton"));
  ASSERT_TRUE(Visible("MenuPanels/secondFuncBox/ShopBox/card/shopObj"));  // the gift page
  EXPECT_FALSE(Visible("MenuCanvas/mainScence"));
  ASSERT_TRUE(Visible(ribbon));
  engine::GameObject* badge = Find(ribbon);
  auto* animator = badge->GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(ringfall::menus::kComingSoonState));
  // It pops in: small at first, past full size, then it settles and pulses.
  std::vector<float> scales;
  for (int frame = 0; frame < 60; ++frame) {
    scales.push_back(badge->transform()->localScale().x);
    Frames(1);
  }
  EXPECT_LT(scales.front(), 0.3f);
  EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.15f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("pulse"));
  const float settled = badge->transform()->localScale().x;
  EXPECT_GE(settled, 0.99f);
  EXPECT_LE(settled, 1.07f);
  EXPECT_NEAR(badge->transform()->localEulerAngles().z, ringfall::menus::kComingSoonTilt, 0.5f);
  EXPECT_EQ(TextOf(std::string(ribbon) + "/Text"), "More skins soon!");

  // Its label takes a new warm colour each time the shop is shown.
  std::vector<engine::Color> colours;
  for (int opened = 0; opened < 4; ++opened) {
    colours.push_back(Find(std::string(ribbon) + "/Text")->GetComponent<engine::Text>()->color);
    ASSERT_TRUE(Tap("MenuPanels/secondFuncBox/ShopBox/card/close"));
    ASSERT_TRUE(Tap("MenuCanvas/mainScence/shopButton"));
  }
  for (const engine::Color& c : colours) {
    EXPECT_FLOAT_EQ(c.r, 1.0f);  // the range runs from gold through orange to pink
    EXPECT_GE(c.g, 0.5f);
    EXPECT_LE(c.g, 0.85f);
  }
  EXPECT_NE(colours[0], colours[1]);
  EXPECT_NE(colours[1], colours[2]);
}

TEST_F(MenuSceneTest, TheSkinListDotsFollowThePageInView) {
  Load();
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/skinsButton"));
  Frames(1);
  const char* dotsPath = "MenuPanels/secondFuncBox/ShopBox/card/skinList/SpriteProgress";
  ASSERT_TRUE(Visible(dotsPath));
  auto* dots = Find(dotsPath)->GetComponent<ringfall::menus::PageDots>();
  auto* scroll = engine::Scene::Find("backgroundSkin")
                     ->transform()
                     ->Find("view")
                     ->gameObject()
                     ->GetComponent<engine::ScrollRect>();
  ASSERT_EQ(dots->dots.size(), 3u);  // twenty skins, three rows in view at a time: three pages
  struct Case {
    float normalized;  // 1 at the top of the list
    std::vector<bool> marked;
  };
  for (const Case& c :
       {Case{1.0f, {true, false, false}}, Case{0.5f, {false, true, false}}, Case{0.0f, {false, false, true}},
        Case{0.8f, {true, false, false}}, Case{0.3f, {false, true, false}}}) {
    scroll->SetNormalizedPosition({0.0f, c.normalized});
    Frames(1);
    EXPECT_EQ(dots->marked(), c.marked) << c.normalized;
  }
  // A dot not marked shows the other sprite, dimmed to 0.8.
  auto* first = dots->dots[0]->GetComponent<engine::Image>();
  EXPECT_EQ(first->sprite, dots->noSprite);
  EXPECT_FLOAT_EQ(first->color.a, 0.8f);
  EXPECT_EQ(dots->dots[1]->GetComponent<engine::Image>()->color, dots->haveColor);  // the last case: page 2
  // Filled up to a value: every dot up to that share of the row.
  struct Fill {
    float now, max;
    std::vector<bool> marked;
  };
  for (const Fill& f : {Fill{0.0f, 10.0f, {true, false, false}}, Fill{4.0f, 10.0f, {true, true, false}},
                        Fill{7.0f, 10.0f, {true, true, true}}}) {
    dots->SetProgress(f.now, f.max);
    EXPECT_EQ(dots->marked(), f.marked) << f.now;
  }
  dots->SetVisible(false);
  EXPECT_FALSE(dots->dots[0]->activeSelf());
}

TEST(ListPagesTest, PagesAndThePageInView) {
  struct Case {
    float content, view;
    int pages;
  };
  for (const Case& c : {Case{500.0f, 1160.0f, 1}, Case{1160.0f, 1160.0f, 1}, Case{1200.0f, 1160.0f, 2},
                        Case{2852.0f, 1160.0f, 3}, Case{100.0f, 0.0f, 1}}) {
    EXPECT_EQ(ringfall::menus::ListPages(c.content, c.view), c.pages) << c.content << " in " << c.view;
  }
  EXPECT_EQ(ringfall::menus::ListPageInView(0.2f, 1), 0);
  EXPECT_EQ(ringfall::menus::ListPageInView(1.4f, 3), 0);   // pulled past the top
  EXPECT_EQ(ringfall::menus::ListPageInView(-0.3f, 3), 2);  // pulled past the end
}

TEST_F(MenuSceneTest, VipIsBoughtInTheSimulatedStoreAndKeptAcrossRestarts) {
  Load();
  const char* button = "MenuCanvas/mainScence/vipButton";
  const char* badge = "MenuCanvas/mainScence/vipBadge";
  ASSERT_TRUE(Visible(button));
  EXPECT_FALSE(Visible(badge));
  ASSERT_TRUE(Tap(button));
  ASSERT_TRUE(Visible("MenuPanels/vipBox"));
  EXPECT_EQ(TextOf("MenuPanels/vipBox/card/buy"), "Buy for $2.99");
  EXPECT_NE(TextOf("MenuPanels/vipBox/card/storeNote").find("no money"), std::string::npos);
  // Turned down (Esc works as the back key): nothing is kept.
  ASSERT_TRUE(ringfall::menus::PressBackKey());
  Frames(1);
  EXPECT_FALSE(Visible("MenuPanels/vipBox"));
  EXPECT_FALSE(PlayerPrefs::HasKey("vip"));
  EXPECT_TRUE(Visible(button));

  ASSERT_TRUE(Tap(button));
  ASSERT_TRUE(Tap("MenuPanels/vipBox/card/buy"));
  EXPECT_EQ(PlayerPrefs::GetInt("vip"), 1);
  EXPECT_TRUE(ringfall::profile::Current().vip);
  EXPECT_FALSE(Visible("MenuPanels/vipBox"));
  EXPECT_FALSE(Visible(button));
  EXPECT_TRUE(Visible(badge));
  EXPECT_TRUE(Visible("MenuCanvas/mainScence/tapToPlay"));  // back on the home screen

  // A restart reads it back: a badge, no offer.
  ringfall::profile::Current().RestoreDefaults();
  EXPECT_FALSE(ringfall::profile::Current().vip);
  Load();
  EXPECT_TRUE(ringfall::profile::Current().vip);
  EXPECT_FALSE(Visible(button));
  EXPECT_TRUE(Visible(badge));
  menu()->panels.vip->Open();  // nothing left to sell
  EXPECT_FALSE(Visible("MenuPanels/vipBox"));
}

// Videos that end when the test says, watched to the end or not.
struct ScriptedVideos : IRoundAds {
  std::vector<std::string> positions;
  std::function<void()> pending;
  void ShowRewardVideo(const std::string& position, std::function<void()> rewarded) override {
    positions.push_back(position);
    pending = std::move(rewarded);
  }
  void Finish() {
    if (auto done = std::exchange(pending, nullptr)) done();
  }
};

TEST_F(MenuSceneTest, FreeBundlesCountWatchedVideosAndGrantAtTheirPrice) {
  Load();
  auto videos = std::make_shared<ScriptedVideos>();
  menu()->ads = videos;
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/shopButton"));
  EXPECT_EQ(GiftCellOf(9), nullptr);  // the gift page lists no video bundles
  ASSERT_TRUE(Tap("MenuPanels/secondFuncBox/ShopBox/card/freeTab"));
  EXPECT_TRUE(Visible("MenuPanels/secondFuncBox/ShopBox/card/freeTabOn"));
  EXPECT_EQ(GiftCellOf(1), nullptr);  // nor the free page a bundle with a price
  auto counter = [](int nid) {
    ringfall::menus::GiftCell* cell = GiftCellOf(nid);
    engine::Transform* label = cell ? cell->transform()->Find("limitText") : nullptr;
    return label && label->gameObject()->activeInHierarchy() ? label->gameObject()->GetComponent<engine::Text>()->text()
                                                             : std::string("<no counter>");
  };
  EXPECT_EQ(counter(9), "0/1");
  EXPECT_EQ(counter(10), "0/2");

  // Revive hearts for two videos: a video closed early counts nothing.
  const int hearts = ringfall::profile::Current().reviveMoney;
  struct Step {
    bool watched;
    const char* shown;
    int hearts;
    const char* tip;
  };
  for (const Step& step : {Step{false, "0/2", 0, nullptr}, Step{true, "1/2", 0, "Videos watched: 1/2"}}) {
    ASSERT_TRUE(Tap(GiftCellOf(10)->gameObject()));
    if (step.watched) videos->Finish();
    videos->pending = nullptr;
    Frames(1);
    EXPECT_EQ(counter(10), step.shown);
    EXPECT_EQ(ringfall::profile::Current().reviveMoney, hearts + step.hearts);
    if (step.tip) {
      EXPECT_EQ(ringfall::menus::TipBubble::Instance()->text(), step.tip);
    }
  }
  EXPECT_EQ(videos->positions, (std::vector<std::string>{"FreeGift", "FreeGift"}));

  // The count survives a restart; the second video grants and starts again.
  ringfall::profile::Current().RestoreDefaults();
  Load();
  menu()->ads = videos;
  ASSERT_TRUE(Tap("MenuCanvas/mainScence/shopButton"));
  ASSERT_TRUE(Tap("MenuPanels/secondFuncBox/ShopBox/card/freeTab"));
  EXPECT_EQ(counter(10), "1/2");
  ASSERT_TRUE(Tap(GiftCellOf(10)->gameObject()));
  videos->Finish();
  Frames(1);
  EXPECT_EQ(ringfall::profile::Current().reviveMoney, hearts + 2);
  EXPECT_EQ(PlayerPrefs::GetInt("revivemoney"), hearts + 2);
  EXPECT_EQ(ringfall::profile::Current().shopPurchases[10], 1);
  EXPECT_EQ(counter(10), "0/2");
  EXPECT_EQ(ringfall::menus::TipBubble::Instance()->text(), "Reward received!");

  // One video for stamina; a bundle at its limit leaves the page and counts no more videos.
  const int stamina = ringfall::profile::Current().stamina;
  ASSERT_TRUE(Tap(GiftCellOf(9)->gameObject()));
  videos->Finish();
  EXPECT_EQ(ringfall::profile::Current().stamina, stamina + 3);
  ringfall::profile::Current().AddShopPurchases(10, 4);  // five bought
  const ringfall::menus::GiftBundle revive = GiftCellOf(10)->config;
  ASSERT_TRUE(Tap("MenuPanels/secondFuncBox/ShopBox/card/giftTab"));
  ASSERT_TRUE(Tap("MenuPanels/secondFuncBox/ShopBox/card/freeTab"));
  EXPECT_EQ(GiftCellOf(10), nullptr);
  EXPECT_EQ(ringfall::menus::AddSeenAd(revive), ringfall::menus::SeenAdResult::Refused);
  EXPECT_EQ(ringfall::menus::SeenAdCount(10), 0);
}

TEST(SeenAdsTest, DamagedCountsStartAgain) {
  ASSERT_TRUE(PlayerPrefs::Open(""));
  PlayerPrefs::DeleteAll();
  ringfall::profile::Current().RestoreDefaults();
  ringfall::menus::GiftBundle gift;
  gift.nID = 4;
  gift.money.seead = 3;
  gift.item._typecounts[ringfall::menus::GiftItemType::Coin] = 50;
  engine::LogCapture log;
  engine::Log::SetEchoEnabled(false);
  for (const char* stored : {"1,2", "x", ""}) {
    PlayerPrefs::SetString("seeAdCounts", stored);
    EXPECT_EQ(ringfall::menus::SeenAdCount(4), 0) << stored;
    EXPECT_EQ(ringfall::menus::AddSeenAd(gift), ringfall::menus::SeenAdResult::Counted) << stored;
    EXPECT_EQ(ringfall::menus::SeenAdCount(4), 1) << stored;
  }
  gift.nID = 20;  // no count slot
  EXPECT_EQ(ringfall::menus::AddSeenAd(gift), ringfall::menus::SeenAdResult::Refused);
  gift.nID = 4;
  gift.money.seead = 0;  // not paid in videos
  EXPECT_EQ(ringfall::menus::AddSeenAd(gift), ringfall::menus::SeenAdResult::Refused);
  EXPECT_EQ(ringfall::profile::Current().coins, 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "damaged"), 6);  // read twice per damaged value
  EXPECT_EQ(log.Count(engine::LogType::Warning, "has no video count"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "not paid in videos"), 1);
  engine::Log::SetEchoEnabled(true);
  PlayerPrefs::Close();
  ringfall::profile::Current().RestoreDefaults();
}

}  // namespace
}  // namespace menus_test
