/*
 * Supplies the builders for four kinds of list cell and registers them under template names. Each
 * builder takes a root object, sizes it, and adds a background, the cell component, child widgets
 * and a button. Texts start empty, so a cell has to be filled after it is made. Skin and stage
 * cells keep their children in fields; gift and top-up cells store none here, so changing a
 * child's name may break lookups.
 */
#include "menus/menu_templates.h"

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/gift_shop.h"
#include "menus/hell_stage_list.h"
#include "menus/seen_ads.h"
#include "menus/skin_list.h"
#include "menus/stamina_top_up.h"
#include "menus/widget_kit.h"

namespace ringfall::menus {
namespace {

using engine::GameObject;

void BuildGiftCell(GameObject& root) {
  engine::RectTransform::Of(root)->SetSize({960.0f, 220.0f});
  root.AddComponent<engine::Image>()->color = {0.92f, 0.95f, 1.0f, 1.0f};
  auto* cell = root.AddComponent<GiftCell>();
  engine::Ref<GiftCell> self(cell);
  // The listener holds a Ref and resolves it at each tap; if the cell is gone, the tap does
  // nothing.
  root.AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (GiftCell* item = self.get()) item->Buy();
  });
  Node("itemIcon", &root, {400.0f, 110.0f}, {-230.0f, 20.0f});
  Label("name", &root, {400.0f, 50.0f}, {-230.0f, -62.0f}, "", 34, kInk);
  Label("count", &root, {180.0f, 80.0f}, {80.0f, 0.0f}, "", 52, kInk);
  GameObject* priceBox = Picture("price", &root, {300.0f, 120.0f}, {300.0f, 0.0f}, "button_green")->gameObject();
  (void)priceBox;
  // Icon and amount come after the price picture because later siblings draw on top. The 300-wide
  // button centred at x 300 spans 150 to 450, and their centres at 210 and 330 both lie on it.
  Picture("moneyIcon", &root, {70.0f, 70.0f}, {210.0f, 4.0f}, "coin");
  Label("money", &root, {190.0f, 90.0f}, {330.0f, 4.0f}, "", 46, kWhite);
  GameObject* videos = Label("limitText", &root, {190.0f, 60.0f}, {300.0f, -80.0f}, "", 32, kInk)->gameObject();
  videos->AddComponent<SeenAdsLabel>();
  // Hidden from the start; whoever fills the cell has to switch it on when it is wanted.
  videos->SetActive(false);
}

void BuildSkinListCell(GameObject& root) {
  engine::RectTransform::Of(root)->SetSize({300.0f, 380.0f});
  root.AddComponent<engine::Image>()->color = {0.92f, 0.95f, 1.0f, 1.0f};
  auto* cell = root.AddComponent<SkinCell>();
  // The root carries the background Image itself, so there is no separate child for it.
  cell->background = &root;
  // Made before the icon and labels, so this see-through tint (alpha 0.35) lies under them.
  GameObject* chooseMark =
      Picture("choose", &root, {300.0f, 380.0f}, {}, "", {0.3f, 0.75f, 0.35f, 0.35f})->gameObject();
  cell->choose = chooseMark;
  cell->selected = Picture("selected", &root, {300.0f, 380.0f}, {}, "", {1.0f, 1.0f, 1.0f, 0.25f})->gameObject();
  cell->icon = Picture("icon", &root, {180.0f, 180.0f}, {0.0f, 70.0f}, "skin_00")->gameObject();
  GameObject* lock = Picture("lock", &root, {64.0f, 64.0f}, {100.0f, 140.0f}, "icon_lock", kInk)->gameObject();
  // Two lines of room: a long name wraps instead of being cut.
  cell->nameLabel = Label("name", &root, {280.0f, 84.0f}, {0.0f, -60.0f}, "", 34, kInk)->gameObject();
  cell->desc = Label("desc", &root, {270.0f, 90.0f}, {0.0f, -130.0f}, "", 28, kInk)->gameObject();
  // The fill and the rate label are children of the bar, so hiding the bar hides all three.
  GameObject* bar = Picture("pbar", &root, {240.0f, 30.0f}, {0.0f, -140.0f}, "bar_bg")->gameObject();
  cell->progressBar = bar;
  auto* fill = Picture("process", bar, {240.0f, 30.0f}, {}, "bar_fill");
  // Progress shows by filling the picture from the side; its 240 by 30 size stays the same.
  fill->fillMethod = engine::FillMethod::Horizontal;
  cell->process = fill->gameObject();
  // A child of the choose mark, so it appears and goes with it. It sits at the lock's place, (100,
  // 140).
  Picture("check", chooseMark, {72.0f, 72.0f}, {100.0f, 140.0f}, "icon_check", kGreen);
  Label("rate", bar, {240.0f, 30.0f}, {}, "", 24, kInk);
  cell->notGetList = {lock};
  // Holds the root object, not the SkinCell, because OnClickSkin takes the object that was tapped.
  engine::Ref<GameObject> tapped(&root);
  root.AddComponent<engine::Button>()->onClick.AddListener([tapped] { SkinTap::OnClickSkin(tapped.get()); });
}

void BuildStageCell(GameObject& root) {
  engine::RectTransform::Of(root)->SetSize({900.0f, 190.0f});
  root.AddComponent<engine::Image>()->color = {0.24f, 0.18f, 0.3f, 1.0f};
  auto* cell = root.AddComponent<StageCell>();
  cell->name = Label("name", &root, {560.0f, 70.0f}, {-120.0f, 36.0f}, "", 50, kWhite, engine::TextAnchor::MiddleLeft)
                   ->gameObject();
  cell->desc = Label("desc", &root, {560.0f, 60.0f}, {-120.0f, -40.0f}, "", 32, {0.85f, 0.85f, 0.95f, 1.0f},
                     engine::TextAnchor::MiddleLeft)
                   ->gameObject();
  // The name, 560 wide around x -120, ends at 160, and this label, 200 wide around 330, begins at
  // 230. Widening either by more than the gap of 70 allows makes them overlap.
  cell->rate = Label("rate", &root, {200.0f, 100.0f}, {330.0f, 0.0f}, "", 64, kGold)->gameObject();
  engine::Ref<StageCell> self(cell);
  root.AddComponent<engine::Button>()->onClick.AddListener([self] { HellStageTap::OnTap(self.get()); });
}

void BuildTopUpCell(GameObject& root) {
  engine::RectTransform::Of(root)->SetSize({860.0f, 200.0f});
  root.AddComponent<engine::Image>()->color = {0.92f, 0.95f, 1.0f, 1.0f};
  root.AddComponent<TopUpCell>();
  Picture("icon", &root, {120.0f, 120.0f}, {-320.0f, 0.0f}, "stamina");
  Label("count", &root, {260.0f, 90.0f}, {-110.0f, 0.0f}, "", 60, kInk);
  // Built without a tap handler, so the tap action has to be attached elsewhere.
  Btn("text", &root, {320.0f, 130.0f}, {240.0f, 0.0f}, "button_green", "", nullptr);
  // Finds the button just made by its name to put the caption on it. The two names differ only in
  // case, so lookups must spell them exactly.
  Label("Text", root.transform()->Find("text")->gameObject(), {280.0f, 100.0f}, {0.0f, 4.0f}, "", 44, kWhite);
}

}  // namespace

void RegisterCellTemplates() {
  // One name stands for all four, since they are registered together. A later scene build stops
  // here and registers nothing twice.
  if (engine::Templates::Has("GiftCell")) return;
  engine::Templates::Register("GiftCell", BuildGiftCell);
  engine::Templates::Register("SkinCell", BuildSkinListCell);
  engine::Templates::Register("StageCell", BuildStageCell);
  // The registered name is the lookup key and differs from the builder's name; code that asks for
  // this cell must use "BuyCell".
  engine::Templates::Register("BuyCell", BuildTopUpCell);
}

}  // namespace ringfall::menus
