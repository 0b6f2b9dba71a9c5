/*
 * Takes a snapshot of the scene for one frame. Build walks the enabled renderers and lights,
 * copies out what drawing needs, and fills in the queue, depth and order that Sort then compares.
 */
#include "engine/render/render_list.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shared_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

RenderList RenderList::Build(const Camera* camera) {
  RenderList list;
  const Vector3 eye = camera ? camera->position() : Vector3{};
  const Vector3 forward = camera ? camera->rotation() * Vector3::forward() : Vector3::forward();
  uint32_t order = 0;
  const auto& renderers = MeshRenderer::allRenderers();
  list.items.reserve(renderers.size());
  for (const MeshRenderer* r : renderers) {
    // Counted before the skips, so it is the 1-based place in the registry even when earlier
    // renderers are left out.
    ++order;
    const GameObject* go = r->gameObject();
    if (!go || !go->activeInHierarchy() || go->isDestroying() || !r->enabled()) continue;
    if (!r->mesh() || r->mesh()->mesh().empty() || !r->sharedMaterial()) continue;
    const Transform* t = go->transform();
    DrawItem item;
    item.mesh = r->mesh().get();
    item.material = r->sharedMaterial().get();
    const Vector3 p = t->position();
    item.world = Matrix4x4::TRS(p, t->rotation(), t->lossyScale());
    item.queue = item.material->renderQueue;
    // Signed and measured to the object's origin, not its mesh: looking along +z from z 2, an
    // object at z 10 gets 8 and one at z 0 gets -2.
    item.depth = Vector3::Dot(p - eye, forward);
    item.order = order;
    list.items.push_back(item);
  }
  for (const Light* l : Light::allLights()) {
    const GameObject* go = l->gameObject();
    if (!go || !go->activeInHierarchy() || !l->enabled()) continue;
    const Transform* t = go->transform();
    list.lights.push_back({l->type, l->color, l->intensity, l->range, t->position(), t->forward()});
  }
  list.Sort();
  return list;
}

void RenderList::Sort() {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    // Both items share a queue here, so testing one is enough. Blending needs what lies behind
    // drawn first, so depth 8 goes before depth 3.
    if (a.queue >= kQueueTransparent) {
      if (a.depth != b.depth) return a.depth > b.depth;
      return a.order < b.order;
    }
    // Comparing ids instead of pointers keeps the order independent of memory addresses.
    if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
    if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
    return a.order < b.order;
  });
}

}  // namespace engine
