// The home screen and the in-round overlay.

#include <string>

#include "ball/mc.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/menu_controller.h"
#include "ui/menu_scene_parts.h"
#include "ui/revive_offer.h"
#include "ui/start_game_with_animation.h"
#include "ui/swipe_hint.h"
#include "ui/tili_add_child.h"
#include "ui/tili_update.h"
#include "ui/widget_kit.h"

namespace ui::parts {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace ui::kit;
namespace c = ui::kit::colors;

// Wraps a UI call as a click handler. The controller is looked up at the moment of the click
// instead of being captured, so a click with no controller alive does nothing. The callable is
// kept by value and called as const, so a mutable lambda will not compile here.
template <class F>
std::function<void()> OnUi(F f) {
  // The copy of f lets the handler outlive the build function that created it.
  return [f] {
    if (UI* ui = UI::Instance()) f(*ui);
  };
}

// Starts a round by way of the object named "mainstart", which BuildMenuScene creates. The tie is
// the name alone: if the object or its component is not found, the tap is silently ignored, so a
// rename has to be made in both places.
void StartFromHome() {
  GameObject* start = engine::Scene::Find("mainstart");
  if (auto* animation = start ? start->GetComponent<startGameWithAnimation>() : nullptr) animation->StartAnimation(0);
}

// Opens the shared top-up panel and then tells it which type to show. The component is fetched
// first, so the box is not opened when there is nothing to fill it. The chips in BuildHome pass 0
// for stamina, 1 for coins and 2 for revive.
void TopUp(int type) {
  UI* ui = UI::Instance();
  engine::Transform* box = ui && ui->secondFuncBox ? ui->secondFuncBox->transform()->Find("ResourceBox") : nullptr;
  if (auto* panel = box ? box->gameObject()->GetComponent<TiliAddChild>() : nullptr) {
    ui->OpenResourceBox(type);
    panel->ShowType(type);
  }
}

// A currency chip of the top bar: icon, amount and a "+" for the top-up.
GameObject* Chip(const char* name, GameObject* parent, float x, const char* icon, int topUpType) {
  // Returns the amount label rather than the chip, because the label is the part whose text
  // changes later. The chip itself is reached again only by its name.
  GameObject* chip = Picture(name, parent, {320.0f, 96.0f}, {x, 870.0f}, "", {0.1f, 0.12f, 0.24f, 0.85f})->gameObject();
  Picture("icon", chip, {80.0f, 80.0f}, {-115.0f, 0.0f}, icon);
  GameObject* count = Label("count", chip, {150.0f, 70.0f}, {0.0f, 0.0f}, "0", 48, c::kWhite)->gameObject();
  // The type is captured by value, since the handler runs long after this call has returned.
  Btn("plus", chip, {76.0f, 76.0f}, {118.0f, 0.0f}, "icon_plus", "", [topUpType] { TopUp(topUpType); });
  return count;
}

// A round button of the home screen with its caption below.
void HomeButton(GameObject* parent, const char* name, float x, float y, const char* icon, const std::string& caption,
                std::function<void()> onClick) {
  // The button reaches 85 below its centre. The caption is centred at -128 and is 84 high, so its
  // top edge is at -86, just clear of the button. Its width of 196 fits the 200 between
  // neighbouring buttons of the bottom row, so a wider caption would run into the next one.
  engine::Button* button = Btn(name, parent, {170.0f, 170.0f}, {x, y}, "button_blue", "", std::move(onClick));
  Picture("icon", button->gameObject(), {100.0f, 100.0f}, {0.0f, 6.0f}, icon);
  // Room for two lines: a long caption wraps rather than shrinking below its neighbours.
  Label("caption", button->gameObject(), {196.0f, 84.0f}, {0.0f, -128.0f}, caption, 34, c::kWhite);
}

}  // namespace

// Builds the home screen under the canvas and stores in ui the objects that change later. Child
// order matters: the full-screen tap area is added first so that controls added afterwards lie
// above it. Controls are pinned by name once they exist, so their names here must stay in step
// with the lists below.
void BuildHome(UI& ui, GameObject* canvas) {
  GameObject* home = Fill("mainScence", canvas);
  ui.mainScence = home;
  // The whole screen is the play button; the controls lie on top of it.
  GameObject* tap = Fill("tapToPlay", home);
  // The clear colour lets the scene show through while the tap area still covers the whole screen.
  tap->AddComponent<engine::Image>()->color = c::kClear;
  auto* play = tap->AddComponent<engine::Button>();
  play->onClick.AddListener(StartFromHome);
  play->confirmKey = true;  // Space or Enter plays

  // The three chips are 320 wide and 360 apart, which leaves gaps of 40. The last argument is the
  // type handed on to TopUp.
  ui.spiritCount = Chip("stamina", home, -360.0f, "stamina", 0);
  ui.coinCount = Chip("coins", home, 0.0f, "coin", 1);
  ui.ReviveCount = Chip("revive", home, 360.0f, "heart", 2);
  // The clock shares the stamina chip's x. The chip's lower edge is at 870 - 48 = 822 and the
  // clock's upper edge at 792 + 25 = 817, so they stack without touching.
  GameObject* clock = Node("tili", home, {320.0f, 50.0f}, {-360.0f, 792.0f});
  ui.spiritRemainTime = Label("spiritRemainTime", clock, {320.0f, 50.0f}, {}, "MAX", 36, c::kWhite)->gameObject();
  // The component receives both the clock label and the stamina amount, so the chips must be built
  // before it.
  auto* tili = clock->AddComponent<TiliUpdate>();
  tili->timeText = ui.spiritRemainTime;
  tili->countText = ui.spiritCount;

  // The top bar and the bottom row keep to the screen's edges in any window.
  for (const char* name : {"stamina", "coins", "revive", "tili"}) {
    // The anchor is the middle of the top edge. The find result is used directly, so each name in
    // the list must be that of a direct child made above.
    PinToScreen(home->transform()->Find(name)->gameObject(), {0.5f, 1.0f});
  }
  ui.musicButton = Btn("musicButton", home, {100.0f, 100.0f}, {-460.0f, 700.0f}, ui.haveMusicImg, "",
                       OnUi([](UI& u) { u.OnMusicButtonClick(); }))->gameObject();
  ui.soundButton = Btn("soundButton", home, {100.0f, 100.0f}, {-340.0f, 700.0f}, ui.haveSoundImg, "",
                       OnUi([](UI& u) { u.OnSoundButtonClick(); }))->gameObject();

  ui.vipButton = BuildVipButton(home);

  // Title, level and the level's kind stack above the height the home screen's ball bounces to.
  Label("title", home, {960.0f, 150.0f}, {0.0f, 575.0f}, "RINGFALL", 120, c::kWhite);
  ui.startGameLevel = Label("startGameLevel", home, {800.0f, 80.0f}, {0.0f, 455.0f}, "", 64, c::kGold)->gameObject();
  Label("tapLabel", home, {900.0f, 100.0f}, {0.0f, -330.0f}, Tr("TAP_TO_PLAY"), 68, c::kWhite);

  // The hourly revive-money offer: left, between the tap label and the bottom row, clear of the tower.
  GameObject* offerHost = Node("reviveOffer", home, {340.0f, 130.0f}, {-370.0f, -455.0f});
  // Anchored to the bottom left corner, unlike the bottom row, which keeps to the middle.
  PinToScreen(offerHost, {0.0f, 0.0f});
  offerHost->AddComponent<M_ChanceToGetReviveShowCheck>();
  // The offer comes back by itself once its hour is over, without a new scene.
  home->AddComponent<checkSeeAdShow>()->_obj = offerHost;
  engine::Button* offer = Btn("AnChanceToGetRevive", offerHost, {340.0f, 130.0f}, {}, "button_yellow", "",
                              [] { seeAdGetRevive::onClick(true); });
  Picture("icon", offer->gameObject(), {70.0f, 70.0f}, {-125.0f, 4.0f}, "icon_video");
  Label("text", offer->gameObject(), {240.0f, 110.0f}, {40.0f, 4.0f}, Tr("FREE_REVIVE_MONEY", "3"), 36, c::kInk);

  // One height for the whole row; the five buttons stand 200 apart, from -400 to 400.
  const float row = -620.0f;
  HomeButton(home, "skinsButton", -400.0f, row, "icon_star", Tr("SKINS"), OnUi([](UI& u) { u.OpenSkinBox(); }));
  HomeButton(home, "shopButton", -200.0f, row, "icon_shop", Tr("SHOP"), OnUi([](UI& u) { u.ShopClicked(); }));
  HomeButton(home, "hellButton", 0.0f, row, "icon_trophy", Tr("HELL_MODE"), OnUi([](UI& u) { u.panels.hellMode->Open(); }));
  HomeButton(home, "dailyButton", 200.0f, row, "icon_gift", Tr("DAILY_REWARDS"),
             OnUi([](UI& u) { u.panels.dailyRewards->Open(); }));
  HomeButton(home, "settingsButton", 400.0f, row, "icon_settings", Tr("SETTINGS"),
             OnUi([](UI& u) {
               // The panel is read when the button is pressed, not when it is built, so it may be
               // assigned after the home screen. An empty reference makes the press do nothing.
               if (auto* settings = u.panels.settings.get()) settings->Open();
             }));

  // The privacy agreement: a start needs it ticked.
  GameObject* agree = Node("agree", home, {820.0f, 90.0f}, {0.0f, -840.0f});
  GameObject* box = Picture("startGameAgree", agree, {70.0f, 70.0f}, {-370.0f, 0.0f}, "disc")->gameObject();
  auto* toggle = box->AddComponent<engine::Toggle>();
  // The check mark is the toggle's graphic, separate from the disc, so the disc stays visible when
  // the box is unticked.
  toggle->graphic = Picture("check", box, {60.0f, 60.0f}, {}, "icon_check");
  // The box starts ticked, and no change listener is told about this initial state.
  toggle->SetIsOnWithoutNotify(true);
  box->GetComponent<engine::Image>()->raycastTarget = true;
  ui.startGameAgree = box;
  // The button starts at 40 - 350 = -310 and the tick box ends at -370 + 35 = -335. The two do not
  // overlap, so pressing the text opens the policy without changing the tick.
  engine::Button* policy = Btn("policy", agree, {700.0f, 80.0f}, {40.0f, 0.0f}, "", "",
                               OnUi([](UI& u) { u.panels.privacy->Open(); }));
  policy->GetComponent<engine::Image>()->color = c::kClear;
  Label("Text", policy->gameObject(), {700.0f, 80.0f}, {}, Tr("AGREE_PRIVACY"), 34, c::kWhite,
        engine::TextAnchor::MiddleLeft);

  // The sound buttons follow the top left corner, while the chips follow the middle of the top
  // edge.
  PinToScreen(ui.musicButton.get(), {0.0f, 1.0f});
  PinToScreen(ui.soundButton.get(), {0.0f, 1.0f});
  for (const char* name : {"skinsButton", "shopButton", "hellButton", "dailyButton", "settingsButton", "agree"}) {
    PinToScreen(home->transform()->Find(name)->gameObject(), {0.5f, 0.0f});
  }
  // Parented to the canvas and not to the home screen, so hiding the home screen does not hide
  // this label as well.
  ui.stageText = Label("stageText", canvas, {900.0f, 66.0f}, {0.0f, 375.0f}, "", 52, c::kGold)->gameObject();
  ui.stageText->SetActive(false);
}

// Builds the in-round overlay. The normal header is not created here: the ball's own labels and
// progress bar are moved into it, so the ball keeps its references and goes on updating the same
// objects.
void BuildInRound(UI& ui, mc& ball, GameObject* canvas) {
  GameObject* round = Fill("gameScence", canvas, false);
  ui.gameScence = round;
  engine::Button* pause = Btn("pauseButton", round, {120.0f, 120.0f}, {450.0f, 860.0f}, "icon_pause", "",
                              OnUi([](UI& u) { u.panels.pause->Open(); }));
  pause->backKey = true;  // Esc pauses a round
  PinToScreen(pause->gameObject(), {1.0f, 1.0f});

  GameObject* info = Fill("InfoBox", round);
  ui.InfoBox = info;
  // The ball's header joins the in-round header.
  auto place = [&](const engine::Ref<GameObject>& go, Vector2 size, Vector2 pos, int font, engine::Color color) {
    // A missing header object is skipped, and one without a Text is only moved and sized.
    if (GameObject* o = go.get()) {
      // The parent is changed before placing, so that size and position are set within the new
      // header.
      o->transform()->SetParent(info->transform(), false);
      engine::RectTransform::Of(*o)->Place({0.5f, 0.5f}, size, pos);
      if (auto* text = o->GetComponent<engine::Text>()) {
        text->SetFontSize(font);
        // The given font size is the upper limit. A long score shrinks from 110 towards 18 instead
        // of spilling out of its box.
        text->SetBestFitRange(18, font);
        text->SetResizeTextForBestFit(true);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->color = color;
        text->raycastTarget = false;  // a swipe over the header still turns the tower
      }
    }
  };
  // The background has to be created before the bar is moved in below. The bar then comes later
  // among the children and draws over it; both use the same size and position.
  if (GameObject* bar = ball.screens.progressBar.get()) {
    Picture("progressBack", info, {620.0f, 44.0f}, {0.0f, 760.0f}, "bar_bg");
    if (auto* image = bar->GetComponent<engine::Image>()) {
      image->sprite = "bar_fill";
      image->fillMethod = engine::FillMethod::Horizontal;
      image->raycastTarget = false;
    }
  }
  // The font size of 0 is a filler, as the bar is styled as an image above.
  place(ball.screens.progressBar, {620.0f, 44.0f}, {0.0f, 760.0f}, 0, c::kWhite);
  // The level numbers flank the bar: this one ends at -390 + 55 = -335 and the bar begins at -310,
  // leaving 25 between them.
  place(ball.screens.levelFrom, {110.0f, 110.0f}, {-390.0f, 760.0f}, 54, c::kWhite);
  place(ball.screens.levelTo, {110.0f, 110.0f}, {390.0f, 760.0f}, 54, c::kWhite);
  place(ball.screens.scoreText, {600.0f, 140.0f}, {0.0f, 620.0f}, 110, c::kWhite);
  place(ball.screens.bestText, {600.0f, 60.0f}, {0.0f, 530.0f}, 40, c::kWhite);
  // The streak count sits under the header, clear of the ball and its trail.
  place(ball.screens.scoreNowText, {300.0f, 90.0f}, {0.0f, 440.0f}, 64, c::kGold);
  // The header keeps to the top edge in any window.
  for (int i = 0; i < info->transform()->childCount(); ++i) {
    // This pins what the header holds at this point, so a header item added after the loop needs
    // its own call.
    PinToScreen(info->transform()->GetChild(i)->gameObject(), {0.5f, 1.0f});
  }

  // The hell header is a sibling of the normal one, so each can be shown without the other. The
  // loop above does not reach its labels, which is why they are pinned separately.
  GameObject* hell = Fill("HelInfoBox", round, false);
  ui.HelInfoBox = hell;
  ui.hellCurrentText = Label("HELLCURRENTTEXT", hell, {700.0f, 110.0f}, {0.0f, 700.0f}, "", 96, c::kWhite)->gameObject();
  ui.hellRemainText = Label("HELLREMAINTEXT", hell, {800.0f, 70.0f}, {0.0f, 600.0f}, "", 44, c::kWhite)->gameObject();
  PinToScreen(ui.hellCurrentText.get(), {0.5f, 1.0f});
  PinToScreen(ui.hellRemainText.get(), {0.5f, 1.0f});

  GameObject* hint = Node("swipeHint", round, {900.0f, 260.0f}, {0.0f, -300.0f}, false);
  // The backing is added first so that the arrows and text draw over it.
  Picture("back", hint, {900.0f, 260.0f}, {}, "", c::kNight);
  Picture("left", hint, {100.0f, 100.0f}, {-360.0f, 0.0f}, "icon_arrow_left");
  Picture("right", hint, {100.0f, 100.0f}, {360.0f, 0.0f}, "icon_arrow_right");
  Label("text", hint, {600.0f, 200.0f}, {}, Tr("SWIPE_TO_TURN"), 52, c::kWhite);
  hint->AddComponent<RightLeftBeginerDone>();
  ui.swipeHint = hint;

  GameObject* tip = Node("skinTip", round, {760.0f, 180.0f}, {0.0f, 380.0f}, false);
  Picture("back", tip, {760.0f, 180.0f}, {}, "", c::kPaper);
  // The icon ends at -290 + 70 = -220 and the text starts at 70 - 270 = -200, so a full line of
  // text stays clear of the icon.
  ui.skinTipIcon = Picture("skinIcon", tip, {140.0f, 140.0f}, {-290.0f, 0.0f}, "skin_06")->gameObject();
  ui.skinTipText = Label("skinText", tip, {540.0f, 150.0f}, {70.0f, 0.0f}, "", 40, c::kInk)->gameObject();
  ui.skinTip = tip;
}

}  // namespace ui::parts
