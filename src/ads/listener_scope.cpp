/*
 * Builds the three kinds of bound scope; the scene scope is an owner scope tied to a shared marker
 * object.
 */
#include "ads/listener_scope.h"

#include "engine/scene/game_object.h"

namespace ringfall::ads {

ListenerScope ListenerScope::Of(const engine::Object* owner) {
  ListenerScope scope;
  if (!owner) return scope;  // nothing to tie to
  scope.bound_ = true;
  scope.anchor_ = engine::ObjectHandle(owner->instanceId());
  return scope;
}

ListenerScope ListenerScope::ForRun() {
  ListenerScope scope;
  scope.bound_ = true;
  scope.forRun_ = true;
  return scope;
}

ListenerScope ListenerScope::CurrentScene() {
  static engine::Ref<engine::GameObject> anchor;
  // Empty on first use and again once a scene load has destroyed the marker, so each scene gets
  // its own.
  if (!anchor) {
    engine::GameObject* go = engine::GameObject::Create("AdSceneScope");
    go->SetActive(false);
    anchor = go;
  }
  return Of(anchor.get());
}

}  // namespace ringfall::ads
