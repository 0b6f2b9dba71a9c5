#pragma once
// ListenerScope: what an ad listener's handlers belong to. A listener bound
// to an owner object is called only while that object lives; one bound to
// the scene is called only while the scene that was active when the ad was
// asked for is still loaded (a scene reload ends it). An unbound scope is
// live too, until the ad manager binds it to the scene. Main thread only.

#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace ringfall::ads {

class ListenerScope {
 public:
  ListenerScope() = default;
  // Live while `owner` lives; unbound for nullptr.
  static ListenerScope Of(const engine::Object* owner);
  // Live for the rest of the run (handlers of persistent objects).
  static ListenerScope ForRun();
  // The scene now loaded. Marked by a hidden object that the next scene
  // load destroys.
  static ListenerScope CurrentScene();

  bool IsBound() const { return bound_; }
  bool IsLive() const { return !bound_ || forRun_ || anchor_.get() != nullptr; }

 private:
  engine::ObjectHandle anchor_;
  bool bound_ = false;
  bool forRun_ = false;
};

}  // namespace ringfall::ads
