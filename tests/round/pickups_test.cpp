// Pickups met by the ball or by a smash, Boost, and the pumpkin.
#include <gtest/gtest.h>

#include "ball/fx.h"
#include "ball/icon_flight_along_curve.h"
#include "ball/skins_list_info.h"
#include "ball_fixture.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "profile/profile.h"

using ringfall::round::BallController;

namespace balltest {
namespace {

class Pickups : public BallTest {};

TEST_F(Pickups, EachKindIsCollectedWhenTheBallPassesThrough) {
  struct Case {
    const char* tag;
    // Count and sound are pointers to members, so the same checks serve all three kinds although
    // profile and ball are set up anew for each.
    int ringfall::profile::Profile::*count;
    engine::Ref<engine::GameObject> BallController::*sound;
  } cases[] = {{"coin", &ringfall::profile::Profile::coins, &BallController::coinSound},
               {"diamond", &ringfall::profile::Profile::diamonds, &BallController::diamondSound},
               {"crown", &ringfall::profile::Profile::crowns, &BallController::crownSound}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    TearDown();
    SetUp();
    Build({GapAll(), Solid()});
    // Layer 1 lies at -15, so the pickup hangs at -10, and the ball meets it after falling through
    // the open layer 0.
    engine::GameObject* pickup = AddPickup(1, c.tag);
    Play();
    ASSERT_TRUE(RunUntil([&] { return !pickup->activeSelf(); }, 600));
    EXPECT_EQ(ringfall::profile::Current().*c.count, 1);
    // Builds the store key from the tag by raising its first letter: "coin" becomes "currentCoin".
    // Profile and store must agree.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string("current") + (char)std::toupper(c.tag[0]) + (c.tag + 1)), 1);
    EXPECT_EQ(Sounds(ball->*c.sound), 1);
  }
}

TEST_F(Pickups, ASmashCollectsCoinsAndPowerUpsButNotPumpkins) {
  Build({Solid(), Solid(), Solid(), Solid(), Solid(), Solid(), Solid(), Solid()});
  engine::GameObject* coin = AddPickup(0, "coin", -10.0f);  // out of the ball's way: only a smash reaches it
  // Belongs to layer 0 just as the coin does, so the smash reaches both and only the kind of
  // pickup decides the outcome.
  engine::GameObject* pumpkin = AddPickup(0, "pumpin", -10.0f);
  Play();
  ball->scoreInRow = 10;  // charged
  ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex >= 1; }, 240));
  EXPECT_EQ(ringfall::profile::Current().coins, 1);
  EXPECT_EQ(Sounds(ball->coinSound), 1);
  EXPECT_FALSE(coin->activeSelf());
  // The pumpkin stays in place and its counter at 0, since a smash must not open it.
  EXPECT_TRUE(pumpkin->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GotPumpinCount"), 0);
}

TEST_F(Pickups, BoostSmashesFiveLayersWithARisingStreak) {
  // Level 2 (L = 3) with a streak of 3: 6, 9, 12, 15 and 18.
  ringfall::profile::Current().level = 2;
  std::vector<LayerSpec> layers(8, Solid());
  Build(layers);
  Play();
  ball->scoreInRow = 3;
  ball->powerUps.Boost();
  EXPECT_TRUE(ball->powerUps.inBoost);
  // Boost smashes its first layer within the call itself, so the score is already 6 before a frame
  // has run.
  EXPECT_EQ(BallController::roundState.score, 6);
  std::vector<int> scores{BallController::roundState.score};
  // Notes the score whenever it changes between frames. Two smashes in one frame would merge into
  // one entry and fail the comparison below. The 60 frames keep a stalled boost from looping
  // forever.
  for (int i = 0; i < 60 && scores.size() < 5; ++i) {
    Frames(1);
    if (BallController::roundState.score != scores.back()) scores.push_back(BallController::roundState.score);
  }
  // Running totals of the streak values: 6, 6 + 9 = 15, 15 + 12 = 27, 27 + 15 = 42, 42 + 18 = 60.
  EXPECT_EQ(scores, (std::vector<int>{6, 15, 27, 42, 60}));
  EXPECT_EQ(ball->scoreInRow, 18);
  // Layers 0 to 4 are broken, so the ball now faces layer 5.
  EXPECT_EQ(ball->currentLayerIndex, 5);
  Frames(20);
  EXPECT_FALSE(ball->powerUps.inBoost);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BoostCount"), 1);
}

// Boost would take five layers but only two stand above the finish, so it has to end early.
TEST_F(Pickups, BoostStopsAtTheFinishLayer) {
  Build({Solid(), Solid()});
  Play();
  ball->powerUps.Boost();
  // A full second, longer than an uncut boost needs, so one that ran on past the finish would
  // show.
  Frames(60);
  EXPECT_EQ(ball->currentLayerIndex, 2);  // the finish layer, never past it
  EXPECT_TRUE(tower->layers[2]->activeSelf());
  EXPECT_FALSE(ball->powerUps.inBoost);
}

TEST_F(Pickups, BoostPickupMetDuringASmashRunsAfterIt) {
  std::vector<LayerSpec> layers(10, Solid());
  Build(layers);
  // Hangs below layer 0 as its child, so the contact smash collects it while that smash is still
  // under way.
  AddPickup(0, "Boost", -10.0f);
  Play();
  ball->scoreInRow = 10;
  ASSERT_TRUE(RunUntil([&] { return ball->currentLayerIndex >= 1; }, 240));
  // The contact's smash of layer 0 first, then the boost from layer 1 on: no layer twice, none skipped.
  Frames(40);  // the five boost smashes take 0.6 s
  // One layer from the contact and five from the boost: 1 + 5 = 6. A boost starting inside the
  // smash could count layer 0 twice or skip one.
  EXPECT_EQ(ball->currentLayerIndex, 6);
  // Broken layers hand their pieces over at once.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tower->layers[static_cast<size_t>(i)]->transform()->childCount(), 0) << i;
  // Layer 6 still has its segment, so the boost did not go one layer too far.
  EXPECT_GT(tower->layers[6]->transform()->childCount(), 0);
}

// Draws 40 times and tells the rewards apart by their side effects, since OpenPumpkin's result is
// not read. The fixed seed gives the same draws on every run; a change in how random numbers are
// used can alter them.
TEST_F(Pickups, PumpkinDrawGivesItsReward) {
  Build({Solid(), Solid(), Solid()});
  Play();
  Frames(1);
  std::map<int, int> seen;
  for (int i = 0; i < 40; ++i) {
    const int spirit = ringfall::profile::Current().stamina;
    // The fireworks may have no state yet, which is read as zero plays.
    const int fireworks = ballfx::State(ball->fireworksParticles.get())
                              ? ballfx::State(ball->fireworksParticles.get())->plays
                              : 0;
    ball->powerUps.OpenPumpkin();
    // The map key only labels the kind of reward: 4 when stamina rose, 1 when the fireworks
    // played.
    if (ringfall::profile::Current().stamina > spirit) ++seen[4];
    if (ballfx::State(ball->fireworksParticles.get()) &&
        ballfx::State(ball->fireworksParticles.get())->plays > fireworks)
      ++seen[1];
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GotPumpinCount"), 40);
  EXPECT_GT(seen[4], 0);
  EXPECT_GT(seen[1], 0);
  // Skin pieces are summed once at the end, and either of the two skins will do.
  EXPECT_GT(ringfall::profile::Current().skinPieces[6] + ringfall::profile::Current().skinPieces[7], 0);
}

}  // namespace
}  // namespace balltest

namespace balltest {
namespace {

class BatForm : public BallTest {
 protected:
  // Eight skin models and the bat, as the skin models of the scene.
  SkinsListInfo* AddSkinModels() {
    engine::BuildScope build;
    engine::GameObject* listObject = engine::GameObject::Create("SkinsList", ball->transform());
    auto* list = listObject->AddComponent<SkinsListInfo>();
    // Skin 7 is the one that turns into the bat, so the list needs eight entries for that index to
    // exist.
    for (int i = 0; i < 8; ++i) list->Skins.emplace_back(engine::GameObject::Create("Skin", listObject->transform()));
    list->Batman = engine::GameObject::Create("Batman", listObject->transform());
    // The bat starts hidden, so finding it active later proves that the change switched it on.
    list->Batman->SetActive(false);
    return list;
  }
};

TEST_F(BatForm, TheVampireTurnsIntoABatDuringABoostUntilTheNextContact) {
  Build({Solid(), Solid(), Solid(), Solid(), Solid(), Solid(), Solid(), Solid()});
  SkinsListInfo* models = AddSkinModels();
  Frames(1);  // the scene start reads the equipped skin from the store
  // Set after the first frame, because the scene start would overwrite it with the stored skin.
  ringfall::profile::Current().skin = 7;
  Play();
  ball->powerUps.Boost();
  // The models are swapped within the Boost call, so this is checked without running a frame.
  EXPECT_TRUE(ball->powerUps.inBatForm);
  EXPECT_TRUE(models->Batman->activeSelf());
  EXPECT_FALSE(models->Skins[7]->activeSelf());
  EXPECT_EQ(ballfx::State(ball->batParticles.get())->plays, 1);
  // The bat form is tied to the contact and not to the boost timer; after it the two models swap
  // back.
  ASSERT_TRUE(RunUntil([&] { return !ball->powerUps.inBatForm; }, 600));  // the next contact
  EXPECT_TRUE(models->Skins[7]->activeSelf());
  EXPECT_FALSE(models->Batman->activeSelf());
}

TEST_F(BatForm, OtherSkinsAndShortModelListsStayBalls) {
  Build({Solid(), Solid(), Solid(), Solid(), Solid(), Solid(), Solid(), Solid()});
  SkinsListInfo* models = AddSkinModels();
  Frames(1);
  Play();
  ringfall::profile::Current().skin = 3;
  ball->powerUps.Boost();
  EXPECT_FALSE(ball->powerUps.inBatForm);
  ringfall::profile::Current().skin = 7;
  // Leaves indexes 0 to 6, so skin 7 has no model to hide or bring back.
  models->Skins.resize(7);  // fewer than eight models
  // Called directly, so the short list is tested without starting a second boost on top of the
  // running one.
  ball->powerUps.EnterBatForm();
  EXPECT_FALSE(ball->powerUps.inBatForm);
  EXPECT_FALSE(models->Batman->activeSelf());
}

TEST_F(Pickups, AFlyingIconLandsWhereTheMenuSaysAndOnlyThere) {
  struct Menu : ringfall::round::IRoundMenu {
    engine::Ref<engine::GameObject> canvas, target;
    bool hellBox = false;
    // Records each lookup from a const method, hence mutable. It shows whether the menu was asked
    // at all, and in what order.
    mutable std::vector<std::string> asked;
    engine::GameObject* IconFlightTarget(const std::string& kind) const override {
      asked.push_back(kind);
      return target.get();
    }
    engine::GameObject* IconFlightCanvas() const override { return canvas.get(); }
    bool hellModeBoxShown() const override { return hellBox; }
  };
  Build({Solid()});
  auto menu = std::make_shared<Menu>();
  menu->canvas = engine::GameObject::Create("FlightCanvas");
  menu->target = engine::GameObject::Create("Target", menu->canvas->transform());
  menu->target->transform()->SetPosition({300.0f, 800.0f, 0.0f});
  ball->menu = menu;
  // Collects the flights afresh on each call, so icons launched in between are included.
  auto flights = [&] { return menu->canvas->GetComponentsInChildren<IconFlightAlongCurve>(); };

  ball->powerUps.FlyIcon("ticket");  // only while the hell stage box is up
  ball->powerUps.FlyIcon("coin");    // no icon of that kind
  EXPECT_TRUE(flights().empty());
  // Both refusals come before the menu is asked for a target.
  EXPECT_TRUE(menu->asked.empty());

  struct Case {
    const char* kind;
    const char* picture;
  };
  menu->hellBox = true;
  // Kind and picture differ in name for two of the three: "spirit" shows "sprite" and
  // "revivemoney" shows "revive".
  for (const Case& c : {Case{"spirit", "sprite"}, Case{"revivemoney", "revive"}, Case{"ticket", "ticket"}}) {
    ball->powerUps.FlyIcon(c.kind);
    const auto now = flights();
    ASSERT_FALSE(now.empty()) << c.kind;
    // The newest flight is the last in the list, because earlier icons are still on the canvas
    // while no frame runs.
    EXPECT_EQ(now.back()->shown, c.picture);
    EXPECT_EQ(now.back()->target, menu->target->transform()->position());
  }
  EXPECT_EQ(menu->asked, (std::vector<std::string>{"spirit", "revivemoney", "ticket"}));

  // Without a target nothing flies.
  menu->target = engine::Ref<engine::GameObject>();
  // Earlier icons are still there, so the count is compared with the one before, not with zero.
  const std::size_t before = flights().size();
  ball->powerUps.FlyIcon("spirit");
  EXPECT_EQ(flights().size(), before);
}

}  // namespace
}  // namespace balltest
