/*
 * Builds the cells of the menu's lists in code and registers each builder under a template name. A
 * builder takes a root object, gives it a size, a background and its cell component, then hangs
 * named children below it. Outside BuyCell the root is also the button, so a tap anywhere on the
 * cell counts. Most texts start blank and are filled per item later, through references stored on
 * the component or by child name, as CSCell::Apply does with "rate". Renaming a child here
 * therefore means changing the code that looks it up.
 */
#include "ui/menu_templates.h"

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/gift_shop.h"
#include "ui/hell_stage.h"
#include "ui/seen_ads.h"
#include "ui/skin_setting.h"
#include "ui/tili_add_child.h"
#include "ui/widget_kit.h"

namespace ui::templates {
namespace {

using engine::GameObject;
using namespace ui::kit;
namespace c = ui::kit::colors;

// The click handler holds a Ref to the cell, not a raw pointer, and tests it on each tap, so a
// click that outlives the cell does nothing. The video counter "limitText" gets its
// updateSeeAdText first and is then switched off; it stays hidden until something activates it.
void GiftCell(GameObject& root) {
  engine::RectTransform::Of(root)->SetSize({960.0f, 220.0f});
  root.AddComponent<engine::Image>()->color = {0.92f, 0.95f, 1.0f, 1.0f};
  auto* cell = root.AddComponent<initGiftItem1>();
  engine::Ref<initGiftItem1> self(cell);
  root.AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (initGiftItem1* item = self.get()) item->Buy();
  });
  Node("itemIcon", &root, {400.0f, 110.0f}, {-230.0f, 20.0f});
  Label("name", &root, {400.0f, 50.0f}, {-230.0f, -62.0f}, "", 34, c::kInk);
  Label("count", &root, {180.0f, 80.0f}, {80.0f, 0.0f}, "", 52, c::kInk);
  GameObject* priceBox = Picture("price", &root, {300.0f, 120.0f}, {300.0f, 0.0f}, "button_green")->gameObject();
  (void)priceBox;
  Picture("moneyIcon", &root, {70.0f, 70.0f}, {210.0f, 4.0f}, "coin");
  Label("money", &root, {190.0f, 90.0f}, {330.0f, 4.0f}, "", 46, c::kWhite);
  GameObject* videos = Label("limitText", &root, {190.0f, 60.0f}, {300.0f, -80.0f}, "", 32, c::kInk)->gameObject();
  videos->AddComponent<updateSeeAdText>();
  videos->SetActive(false);
}

// Besides building the children, this hands them to CSCell, whose Apply later shows, hides and
// fills them. A reference left unset here would leave that part of the cell unchanged.
void SkinCell(GameObject& root) {
  engine::RectTransform::Of(root)->SetSize({300.0f, 380.0f});
  root.AddComponent<engine::Image>()->color = {0.92f, 0.95f, 1.0f, 1.0f};
  auto* cell = root.AddComponent<CSCell>();
  cell->bgimg = &root;
  GameObject* chooseMark = Picture("choose", &root, {300.0f, 380.0f}, {}, "", {0.3f, 0.75f, 0.35f, 0.35f})->gameObject();
  cell->choose = chooseMark;
  cell->selected = Picture("selected", &root, {300.0f, 380.0f}, {}, "", {1.0f, 1.0f, 1.0f, 0.25f})->gameObject();
  cell->icon = Picture("icon", &root, {180.0f, 180.0f}, {0.0f, 70.0f}, "skin_00")->gameObject();
  GameObject* lock = Picture("lock", &root, {64.0f, 64.0f}, {100.0f, 140.0f}, "icon_lock", c::kInk)->gameObject();
  // Two lines of room: a long name wraps instead of being cut.
  cell->iname = Label("name", &root, {280.0f, 84.0f}, {0.0f, -60.0f}, "", 34, c::kInk)->gameObject();
  cell->desc = Label("desc", &root, {270.0f, 90.0f}, {0.0f, -130.0f}, "", 28, c::kInk)->gameObject();
  GameObject* bar = Picture("pbar", &root, {240.0f, 30.0f}, {0.0f, -140.0f}, "bar_bg")->gameObject();
  cell->pbar = bar;
  auto* fill = Picture("process", bar, {240.0f, 30.0f}, {}, "bar_fill");
  fill->fillMethod = engine::FillMethod::Horizontal;
  cell->process = fill->gameObject();
  // A child of the choose overlay, so the check mark appears and disappears with it and needs no
  // reference of its own.
  Picture("check", chooseMark, {72.0f, 72.0f}, {100.0f, 140.0f}, "icon_check", c::kGreen);
  // Must sit under "pbar": CSCell::Apply searches for "rate" from the bar, and hiding the bar
  // hides the figure too.
  Label("rate", bar, {240.0f, 30.0f}, {}, "", 24, c::kInk);
  // The objects shown only while the skin is not owned; here just the lock.
  cell->notGetList = {lock};
  engine::Ref<GameObject> tapped(&root);
  root.AddComponent<engine::Button>()->onClick.AddListener([tapped] { SkinChooseOnClick::OnClickSkin(tapped.get()); });
}

void StageCell(GameObject& root) {
  engine::RectTransform::Of(root)->SetSize({900.0f, 190.0f});
  root.AddComponent<engine::Image>()->color = {0.24f, 0.18f, 0.3f, 1.0f};
  // The leading :: is needed because this builder function has the same name as the component and
  // would hide it.
  auto* cell = root.AddComponent<::StageCell>();
  cell->name = Label("name", &root, {560.0f, 70.0f}, {-120.0f, 36.0f}, "", 50, c::kWhite,
                     engine::TextAnchor::MiddleLeft)->gameObject();
  cell->desc = Label("desc", &root, {560.0f, 60.0f}, {-120.0f, -40.0f}, "", 32, {0.85f, 0.85f, 0.95f, 1.0f},
                     engine::TextAnchor::MiddleLeft)->gameObject();
  cell->rate = Label("rate", &root, {200.0f, 100.0f}, {330.0f, 0.0f}, "", 64, c::kGold)->gameObject();
  engine::Ref<::StageCell> self(cell);
  root.AddComponent<engine::Button>()->onClick.AddListener([self] { SkinStageCheck::onClickStageCess(self.get()); });
}

void BuyCell(GameObject& root) {
  engine::RectTransform::Of(root)->SetSize({860.0f, 200.0f});
  root.AddComponent<engine::Image>()->color = {0.92f, 0.95f, 1.0f, 1.0f};
  root.AddComponent<initBuyCellItem>();
  Picture("icon", &root, {120.0f, 120.0f}, {-320.0f, 0.0f}, "stamina");
  Label("count", &root, {260.0f, 90.0f}, {-110.0f, 0.0f}, "", 60, c::kInk);
  Btn("text", &root, {320.0f, 130.0f}, {240.0f, 0.0f}, "button_green", "", nullptr);
  // "Text" goes inside the button "text"; the two names differ only in case, and the lookup by the
  // lower-case one picks the button as parent.
  Label("Text", root.transform()->Find("text")->gameObject(), {280.0f, 100.0f}, {0.0f, 4.0f}, "", 44, c::kWhite);
}

}  // namespace

// Checks only the first name, which is enough because the four are registered together. A second
// call, for instance when the menu scene loads again, changes nothing.
void Register() {
  if (engine::Templates::Has("GiftCell")) return;
  engine::Templates::Register("GiftCell", GiftCell);
  engine::Templates::Register("SkinCell", SkinCell);
  engine::Templates::Register("StageCell", StageCell);
  engine::Templates::Register("BuyCell", BuyCell);
}

}  // namespace ui::templates
