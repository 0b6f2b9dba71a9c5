#pragma once
// Base of everything that lives in the scene (game objects and components):
// an identity that handles can check, and the scene-wide operations the game
// calls from inside its components (Destroy, Instantiate, DontDestroyOnLoad).

#include <limits>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/object_id.h"

namespace engine {

class GameObject;
class Transform;

class Object {
 public:
  virtual ~Object();

  ObjectId instanceId() const { return id_; }

  // Destroys a game object (with its children) or a component at the end of
  // the frame, or `delaySeconds` of scaled time later. A second request for
  // the same object keeps the earlier time. nullptr is ignored.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  // Destroys at once (builders, tests). Never call it on an object whose
  // component code is on the stack; use Destroy.
  static void DestroyImmediate(Object* object);
  // Keeps the object's root across scene loads.
  static void DontDestroyOnLoad(Object* object);

  // A fresh copy of a registered template (nullptr with an error log when the
  // name is unknown). The copy is named "<name>(Clone)"; under `parent` its
  // local transform is the template's.
  static GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
  static GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  // A copy of an existing object tree; every component must support Clone().
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);

 protected:
  Object();
  // A copy is a new object with its own identity.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }

 private:
  friend class World;
  ObjectId id_;
  // Scaled time at which a requested Destroy applies; infinity when none.
  double destroyAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace engine
