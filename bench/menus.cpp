// The menu's list rebuilds, which run when a panel opens or after a
// purchase or an equip: the 20 skin cells, the gift list, and one frame of
// the home screen (the stamina clock reads the store each frame).

#include <benchmark/benchmark.h>

#include "data/game_config.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "menus/gift_shop.h"
#include "menus/menu_scene.h"
#include "menus/skin_catalog.h"
#include "menus/skin_list.h"
#include "menus/stamina_countdown.h"
#include "menus/widget_kit.h"
#include "profile/profile.h"

namespace {

// Time keeps the address of the clock member, so this object must live as long as anything may ask
// for the time.
struct Quiet {
  Quiet() {
    engine::Log::SetEchoEnabled(false);
    engine::PlayerPrefs::Open("");
    engine::Time::SetClock(&clock);
  }
  engine::ManualClock clock;
};

// The static is built on the first call and then kept until the program exits, so the echo, store
// and clock are set once and the clock's address stays valid for every benchmark here. The engine,
// profile and templates are renewed on each call, so one benchmark does not start from what
// another left.
void Fresh() {
  static Quiet quiet;
  engine::Engine::Reset();
  ringfall::profile::Current().RestoreDefaults();
  ringfall::menus::RegisterMenuTemplates();
}

engine::GameObject* Canvas() {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  return canvas;
}

void BM_SkinCellRules(benchmark::State& state) {
  Fresh();
  const CSV& skins = GameConfig::skindata();
  for (auto _ : state) {
    // Data rows count from 1, so the loop includes skins.length itself. One iteration covers the
    // whole table, and the reported time is for all cells together.
    for (int row = 1; row <= skins.length; ++row) benchmark::DoNotOptimize(ringfall::menus::BuildSkinCell(skins, row));
  }
}
BENCHMARK(BM_SkinCellRules);

void BM_SkinListRebuild(benchmark::State& state) {
  Fresh();
  engine::GameObject* canvas = Canvas();
  engine::GameObject* host = ringfall::menus::Node("backgroundSkin", canvas, {980.0f, 1240.0f});
  auto* list = host->AddComponent<ringfall::menus::SkinList>();
  // The list needs its container before the first UpdateCells, so it is assigned outside the loop.
  list->itemList = ringfall::menus::ScrollList("view", host, {980.0f, 1240.0f}, {});
  for (auto _ : state) {
    list->UpdateCells(false);
    // The tick belongs to the measured cost. Without it the replaced cells would pile up from one
    // iteration to the next.
    engine::Engine::Tick(1.0f / 60.0f);  // the old cells go at the end of the frame
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_SkinListRebuild)->Unit(benchmark::kMicrosecond);

void BM_GiftListFill(benchmark::State& state) {
  Fresh();
  engine::GameObject* canvas = Canvas();
  canvas->AddComponent<ringfall::menus::GiftTable>();
  engine::GameObject* hostObject = ringfall::menus::Node("giftList", canvas, {10.0f, 10.0f});
  auto* list = hostObject->AddComponent<ringfall::menus::GiftList>();
  list->layout = ringfall::menus::ScrollList("background", canvas, {980.0f, 1120.0f}, {});
  for (auto _ : state) {
    list->Add(-1);
    engine::Engine::Tick(1.0f / 60.0f);
  }
  engine::Engine::Reset();
}
BENCHMARK(BM_GiftListFill)->Unit(benchmark::kMicrosecond);

void BM_StaminaClockFrame(benchmark::State& state) {
  Fresh();
  engine::GameObject* canvas = Canvas();
  auto* tili = canvas->AddComponent<ringfall::menus::StaminaCountdown>();
  tili->countText = ringfall::menus::Label("count", canvas, {100.0f, 50.0f}, {}, "", 40)->gameObject();
  tili->timeText = ringfall::menus::Label("time", canvas, {100.0f, 50.0f}, {}, "", 40)->gameObject();
  // Set after Fresh, because RestoreDefaults there would overwrite it, and before the tick, so the
  // first frame already sees this value.
  ringfall::profile::Current().stamina = 5;
  engine::Engine::Tick(1.0f / 60.0f);
  // Update is called directly, so the time is that of this one component and not of a whole engine
  // frame.
  for (auto _ : state) tili->Update();
  engine::Engine::Reset();
}
BENCHMARK(BM_StaminaClockFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
