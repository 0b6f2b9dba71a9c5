/*
 * Keeps one shared list of enabled canvases and converts between screen pixels and canvas units.
 * Enabling adds a canvas, disabling or destroying removes it, and ActiveRootCanvases filters and
 * sorts a copy on request. The rectangle and both conversions derive from scaleFactor, so they
 * agree on size.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {
namespace {

struct Registry {
  std::vector<Canvas*> live;
  uint64_t next = 1;
};

Registry& R() {
  static Registry r;
  return r;
}

void Forget(Canvas* c) { std::erase(R().live, c); }

}  // namespace

Canvas::~Canvas() { Forget(this); }

void Canvas::OnEnable() {
  // Removing first keeps a repeated enable from listing the canvas twice; the fresh number puts a
  // re-enabled canvas last among equal sortingOrder values.
  Forget(this);
  order_ = R().next++;
  R().live.push_back(this);
}

void Canvas::OnDisable() { Forget(this); }

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler) return 1.0f;
  return scaler->ScaleFor(Device::screenWidth(), Device::screenHeight());
}

UiRect Canvas::rect() const {
  const float s = scaleFactor();
  // A 1920x1080 screen at scale 2 gives {-480, -270, 960, 540}, centred on the origin.
  const float w = static_cast<float>(Device::screenWidth()) / s;
  const float h = static_cast<float>(Device::screenHeight()) / s;
  return {-w * 0.5f, -h * 0.5f, w, h};
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, since starting at its own transform would find this canvas itself.
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  }
  return true;
}

UiMatrix Canvas::CanvasToScreen() const {
  const float s = scaleFactor();
  return UiMatrix::Translate({Device::screenWidth() * 0.5f, Device::screenHeight() * 0.5f}) * UiMatrix::Scale({s, s});
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
  UiMatrix inverse;
  if (!CanvasToScreen().Invert(inverse)) return {};
  return inverse.Apply(screen);
}

void Canvas::ActiveRootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : R().live) {
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  // (sortingOrder, enable order) is a total order, so a plain sort is stable enough.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->order_ < b->order_;
  });
}

}  // namespace engine
