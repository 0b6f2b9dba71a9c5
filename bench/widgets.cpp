// Interface, tween, animation and particle costs of one frame, with the heap
// allocations a steady frame makes (counted by a replaced operator new; the
// target is none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/anim/anim.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/particles/particles.h"
#include "engine/tween/tweening.h"
#include "engine/ui/ui.h"

// The replaced operator delete frees what the replaced operator new took
// from malloc; GCC cannot see that they pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
// Measures one frame's work for interface drawing, hit testing, text layout, tweens, particles and
// animators, with the objects built once before the timed loop. The replaced operator new below
// adds to this process-wide counter. The draw list, tween, particle and animator benchmarks read
// it before and after the measured calls, sum the differences and divide by the iteration count to
// get allocs/frame. Lists and layouts live outside the loops so that their storage can be reused
// from one pass to the next.
std::atomic<long> g_allocations{0};
}  // namespace

// Relaxed order is enough because only the total matters. A request for 0 bytes becomes 1, since
// malloc(0) may return null, which would be taken here for a failed allocation.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the scalar form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// Has static lifetime because Fresh gives its address to Time, which must not outlive it.
ManualClock g_clock;

// Common starting state for the benchmarks that use engine objects. The fixed seed gives each of
// them the same random sequence, whatever ran before.
void Fresh() {
  Log::SetEchoEnabled(false);
  Engine::Reset();
  Time::SetClock(&g_clock);
  Random::Seed(1);
  Device::SetScreenSize(540, 960);
  Input::Reset();
}

// Returns the new child so that a component can be added in the same expression. The parent is
// dereferenced, so it must not be null.
GameObject* Box(GameObject* parent, Vector2 size, Vector2 pos) {
  GameObject* go = GameObject::Create("box", parent->transform());
  RectTransform::Of(*go)->Place({0.5f, 0.5f}, size, pos);
  return go;
}

// A home screen: backdrop, header labels, a dozen buttons with labels and
// icons, a progress bar, and a masked list of 30 rows.
void BuildScreen() {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  Box(root, {1080, 1920}, {})->AddComponent<Image>()->sprite = "bg";
  for (int i = 0; i < 4; ++i) {
    Text* t = Box(root, {600, 80}, {0, 800.0f - 90.0f * i})->AddComponent<Text>();
    t->SetText("关卡 " + std::to_string(i + 1) + " <color=#8BFF7F>51%</color> done");
    t->SetAlignment(TextAnchor::MiddleCenter);
  }
  for (int i = 0; i < 12; ++i) {
    // Three columns by four rows: i = 7 gives column 1 and row 2, so x = 0 and y = 20.
    GameObject* b = Box(root, {300, 120}, {-300.0f + 300.0f * (i % 3), 300.0f - 140.0f * (i / 3)});
    b->AddComponent<Image>()->sprite = "button";
    b->AddComponent<Button>();
    Box(b, {80, 80}, {-90, 0})->AddComponent<Image>()->sprite = "coin";
    Box(b, {180, 100}, {40, 0})->AddComponent<Text>()->SetText("SHOP");
  }
  Image* bar = Box(root, {800, 30}, {0, -300})->AddComponent<Image>();
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0.4f);
  GameObject* view = Box(root, {800, 500}, {0, -650});
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  // The content is 3000 high in a view of 500, and (500 - 3000) / 2 = -1250 lines up their top
  // edges, so the list starts at its first row.
  GameObject* content = Box(view, {800, 3000}, {0, -1250});
  scroll->content = content->GetComponent<RectTransform>();
  for (int i = 0; i < 30; ++i) {
    // Rows are 90 high at a pitch of 100, running from y = 1450 down to -1450. They fill the 3000
    // of content, and about five fit in the view at once.
    GameObject* row = Box(content, {780, 90}, {0, 1450.0f - 100.0f * i});
    row->AddComponent<Image>();
    Box(row, {600, 80}, {})->AddComponent<Text>()->SetText("Stage " + std::to_string(i + 1));
  }
}

void BM_UiDrawListOfAHomeScreen(benchmark::State& state) {
  Fresh();
  BuildScreen();
  UiDrawList list;
  UiPainter::Build(list);  // lays the labels out once
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    UiPainter::Build(list);
    // Only the difference around Build is added, so allocations made by the benchmark library
    // between iterations stay out.
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_UiDrawListOfAHomeScreen);

void BM_UiRaycastOnAHomeScreen(benchmark::State& state) {
  Fresh();
  BuildScreen();
  int hits = 0;
  // The result is summed into hits, which is then passed to DoNotOptimize, so the compiler cannot
  // drop the raycast as unused.
  for (auto _ : state) hits += EventSystem::Raycast({270, 400}) != nullptr ? 1 : 0;
  benchmark::DoNotOptimize(hits);
  Engine::Reset();
}
BENCHMARK(BM_UiRaycastOnAHomeScreen);

void BM_TextLayout200Characters(benchmark::State& state) {
  std::string text;
  // Ten tagged words of 13 characters alternate with ten Chinese runs of 8, giving 210 characters
  // with markup and 140 without it.
  for (int i = 0; i < 20; ++i) text += i % 2 ? "关卡一二三四五 " : "<b>Level</b> ";
  TextSettings s;
  s.boxWidth = 600;
  s.boxHeight = 1000;
  TextLayout out;
  for (auto _ : state) {
    LayoutText(text, s, TextMeasurer::Current(), out);
    benchmark::DoNotOptimize(out.runs.data());
  }
}
BENCHMARK(BM_TextLayout200Characters);

void BM_Tweens1000(benchmark::State& state) {
  Fresh();
  for (int i = 0; i < 1000; ++i) {
    Transform* t = GameObject::Create("t")->transform();
    // Every tenth object gets a two-step scale sequence, making 100 sequences beside 900 single
    // move tweens.
    if (i % 10 == 0) {
      Sequence s = Tweens::NewSequence();
      // A loop count of -1 repeats forever, so the load stays the same however many iterations
      // run.
      s.Append(DOScale(t, 1.2f, 0.25f)).Append(DOScale(t, 1.0f, 0.25f)).SetLoops(-1);
    } else {
      DOLocalMoveY(t, 100.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
  }
  Time::frameCount += 1;  // past the frame they were made in
  // The time step is set by hand because the benchmark calls Tweens::Update directly and never
  // ticks the engine.
  Time::deltaTime = Time::unscaledDeltaTime = 1.0f / 60.0f;
  // One update outside the measurement keeps first-update work out of the allocation count.
  Tweens::Update();
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    Tweens::Update();
    allocations += g_allocations.load() - before;
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_Tweens1000);

void BM_ParticlesTenSystems(benchmark::State& state) {
  Fresh();
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 10; ++i) {
    ParticleSystem* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // At 100 particles a second living 2 seconds, a system settles at about 200, so the ten
    // together hold about 2000.
    ps->main.startLifetime = 2.0f;
    ps->emission.rateOverTime = 100.0f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 0, 0, 0));
    systems.push_back(ps);
  }
  Time::deltaTime = Time::unscaledDeltaTime = 1.0f / 60.0f;
  // 240 steps of 1/60 second make 4 seconds, twice the lifetime, so births and deaths balance
  // before timing starts.
  for (int f = 0; f < 240; ++f) {
    for (ParticleSystem* ps : systems) ps->LateUpdate();
  }
  ParticleDrawList list;
  // Fills the list once so that its first growth falls outside the measured loop.
  ParticleSystem::CollectDrawList(list);
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    for (ParticleSystem* ps : systems) ps->LateUpdate();
    ParticleSystem::CollectDrawList(list);
    allocations += g_allocations.load() - before;
  }
  state.counters["particles"] = static_cast<double>(list.quads.size());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_ParticlesTenSystems);

void BM_Animators100(benchmark::State& state) {
  Fresh();
  // One clip and one controller are shared by the 100 animators, so the loop measures playback and
  // not the building of clips.
  auto clip = std::make_shared<AnimationClip>("stand", 1.0f, WrapMode::Loop);
  clip->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::EaseInOut(0, 1, 1, 1.2f));
  clip->SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}}));
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("stand", clip);
  std::vector<Animator*> animators;
  for (int i = 0; i < 100; ++i) {
    Animator* a = GameObject::Create("skin")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(controller);
    animators.push_back(a);
  }
  Time::deltaTime = 1.0f / 60.0f;
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    // Calls the animators directly, which leaves the rest of the engine's frame out of the timing.
    for (Animator* a : animators) a->Update();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  Engine::Reset();
}
BENCHMARK(BM_Animators100);

}  // namespace
