#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"

namespace engine {
namespace {

constexpr float kStartTouch = 0.005f;  // a new touch: surfaces this close or overlapping
constexpr int kNoChild = -1;
constexpr uint32_t kHole = UINT32_MAX;
constexpr size_t kMaxMeshShortcuts = 4096;  // a removed shape's place in its body's list

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

btTransform ToTransform(const Pose& p) {
  Quaternion q = p.rotation.normalized();
  return btTransform(bt::To(q), bt::To(p.position));
}
Pose FromTransform(const btTransform& t) { return {bt::From(t.getOrigin()), bt::From(t.getRotation())}; }

// Holds a kinematic body's target pose; Bullet reads it at the start of each
// step and derives the body's velocity from the move.
class PoseState final : public btMotionState {
 public:
  explicit PoseState(const btTransform& t) : pose_(t) {}
  void getWorldTransform(btTransform& t) const override { t = pose_; }
  void setWorldTransform(const btTransform& t) override { pose_ = t; }
  const btTransform& pose() const { return pose_; }

 private:
  btTransform pose_;
};

// Speculative contacts stop a fast body at the surface without its
// bounciness; motion clamping alone keeps it from tunnelling and leaves the
// bounce to the ordinary contact of the next step.
class World final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

// A compound whose bounding-volume tree is built at once, balanced, after
// its children are in. Bullet's own tree, grown one child at a time, turns
// into a chain when the children come in order down a tower, and a rebuild
// of a 1000-segment tower then costs milliseconds instead of microseconds.
class Compound final : public btCompoundShape {
 public:
  Compound() : btCompoundShape(false) {}

  // Children added or removed without the tree are cheap; BuildTree then
  // makes it anew.
  void DropTree() {
    if (!m_dynamicAabbTree) return;
    m_dynamicAabbTree->~btDbvt();
    btAlignedFree(m_dynamicAabbTree);
    m_dynamicAabbTree = nullptr;
    // The nodes were freed with the tree; a child that kept its pointer would hand a dead node to
    // the next tree update.
    for (int i = 0; i < m_children.size(); ++i) m_children[i].m_node = nullptr;
  }

  void BuildTree() {
    DropTree();
    const int n = m_children.size();
    if (n == 0) return;
    m_dynamicAabbTree = new (btAlignedAlloc(sizeof(btDbvt), 16)) btDbvt();
    // Inserted in bit-reversed order, so the early leaves spread over the
    // whole tower and each insert goes down a short path; then split top
    // down into a balanced tree.
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    for (int k = 0; k < (1 << bits); ++k) {
      int i = 0;
      for (int b = 0; b < bits; ++b) i |= ((k >> b) & 1) << (bits - 1 - b);
      if (i >= n) continue;
      btCompoundShapeChild& child = m_children[i];
      btVector3 lo, hi;
      child.m_childShape->getAabb(child.m_transform, lo, hi);
      child.m_node = m_dynamicAabbTree->insert(btDbvtVolume::FromMM(lo, hi),
                                               reinterpret_cast<void*>(static_cast<size_t>(i)));
    }
    m_dynamicAabbTree->optimizeTopDown(kSmallSet);
  }

 private:
  // Sets this small are paired by Bullet's exhaustive bottom-up search.
  static constexpr int kSmallSet = 4;
};

// Triangles copied out of a Mesh, shared by every collider that uses the
// same triangles.
struct MeshData {
  // array points into these two vectors and shape points at array, so the vectors must not be
  // resized once both exist. Members are destroyed in reverse order, which drops the users before
  // the data.
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

// A hash of the triangles' bits, a word at a time.
uint64_t HashTriangles(const Mesh& mesh) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ (mesh.positions.size() * 0x100000001B3ull) ^ mesh.indices.size();
  const auto mix = [&h](uint32_t v) {
    h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  };
  for (const Vector3& p : mesh.positions) {
    // Works on the raw bits, so 0.0 and -0.0 give different hashes, in line with the memcmp in
    // SameTriangles. Two meshes that differ only in this just get a Bullet mesh each.
    uint32_t xyz[3];
    std::memcpy(xyz, &p.x, sizeof xyz);
    mix(xyz[0]);
    mix(xyz[1]);
    mix(xyz[2]);
  }
  for (uint32_t i : mesh.indices) mix(i);
  return h;
}

// Bit for bit the same triangles: one Bullet mesh can then serve both.
bool SameTriangles(const MeshData& data, const Mesh& mesh) {
  static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(int) == sizeof(uint32_t));
  if (data.vertices.size() != mesh.positions.size() * 3 || data.indices.size() != mesh.indices.size()) return false;
  return std::memcmp(data.vertices.data(), mesh.positions.data(), data.vertices.size() * sizeof(float)) == 0 &&
         std::memcmp(data.indices.data(), mesh.indices.data(), data.indices.size() * sizeof(int)) == 0;
}

}  // namespace

struct PhysicsWorld::Impl {
  struct ShapeRec {
    uint32_t generation = 0;
    bool alive = false;
    ShapeDesc desc;
    uint32_t body = 0;
    Pose local;
    Vector3 scale{1, 1, 1};
    bool enabled = true;
    std::shared_ptr<MeshData> meshData;
    std::unique_ptr<btCollisionShape> shape;
    int child = kNoChild;  // index in the body's compound, or kNoChild when used directly
    uint32_t bodyPos = 0;  // place in the body's shape list
  };
  struct BodyRec {
    uint32_t generation = 0;
    bool alive = false;
    BodyDesc desc;
    bool inWorld = true;
    bool added = false;  // currently in the Bullet world
    std::unique_ptr<PoseState> motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<Compound> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btCollisionObject> triggers;
    std::unique_ptr<Compound> triggerCompound;
    bool triggersAdded = false;
    // Shape slots in the order they were added; a removed one leaves a
    // hole (kHole) until the next rebuild, so a tower's teardown does not
    // search the list once per segment.
    std::vector<uint32_t> shapes;
    size_t holes = 0;
    // Shapes removed since the last rebuild; Bullet may still hold them.
    struct Retired {
      std::unique_ptr<btCollisionShape> shape;
      std::shared_ptr<MeshData> mesh;  // triangles a retired mesh shape still points at
    };
    std::vector<Retired> retired;
    bool dirty = true;  // shape membership changed
    // Since the last build children were only removed or disabled: they
    // can leave the compounds' trees one by one.
    bool onlyRemovals = false;
    bool localsDirty = false;  // a child moved within the compound
    btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0};
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &config};
  std::vector<BodyRec> bodies;
  std::vector<uint32_t> freeBodies;
  std::vector<ShapeRec> shapes;
  std::vector<uint32_t> freeShapes;
  // Triangle sets by content hash: colliders with equal triangles share one
  // Bullet mesh, found without copying or comparing every cached mesh.
  std::unordered_multimap<uint64_t, std::weak_ptr<MeshData>> meshCache;
  std::unordered_map<const Mesh*, std::weak_ptr<MeshData>> byMesh;  // a Mesh's triangles when last seen
  size_t meshCacheSweepAt = 64;
  uint64_t nextStableId = 1ull << 62;  // above ids the callers hand in
  Vector3 gravity{0, -9.81f, 0};
  PhysicMaterial defaultMaterial;
  std::vector<ContactEvent> events;
  // Shape pairs (stable ids, lower first) touching after the last step,
  // sorted. Few pairs touch at once, so sorted vectors beat hash tables and
  // keep their capacity from step to step.
  struct Touch {
    uint64_t a, b;
    auto operator<=>(const Touch&) const = default;
  };
  std::vector<Touch> touching;
  std::vector<Touch> nowTouching;  // CollectContacts' working lists
  struct Candidate {
    uint64_t idA, idB;
    uint32_t slotA, slotB;
    float distance;
    uint32_t order;           // position among this step's contact points
    btVector3 point, normal;  // normal from B towards A
    const btCollisionObject *objA, *objB;
  };
  std::vector<Candidate> candidates;

  Impl() {
    world.setGravity(bt::To(gravity));
    world.getDispatchInfo().m_useContinuous = true;
    // Push overlapping bodies apart without giving them speed, so a landing
    // ball rests instead of hopping out of its own overlap.
    world.getSolverInfo().m_splitImpulse = 1;
    // Zero sends every overlap down the split path; Bullet's default leaves shallow ones to the
    // ordinary velocity correction, which adds speed.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
  }

  // bodies is declared after world and so is destroyed before it. Each body has to leave the world
  // first, or the world's destructor would walk pointers to freed objects.
  ~Impl() {
    for (BodyRec& b : bodies) {
      if (b.alive) RemoveFromWorld(b);
    }
  }

  BodyRec* Body(BodyId id) {
    if (id.index >= bodies.size()) return nullptr;
    BodyRec& b = bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
  }
  const BodyRec* Body(BodyId id) const { return const_cast<Impl*>(this)->Body(id); }
  ShapeRec* Shape(ShapeId id) {
    if (id.index >= shapes.size()) return nullptr;
    ShapeRec& s = shapes[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const ShapeRec* Shape(ShapeId id) const { return const_cast<Impl*>(this)->Shape(id); }
  ShapeId IdOf(uint32_t slot) const { return {slot, shapes[slot].generation}; }

  const PhysicMaterial& MaterialOf(const ShapeRec& s) const {
    return s.desc.material ? *s.desc.material : defaultMaterial;
  }

  // Finds the triangles in three steps: by the Mesh's address, then by content hash, then by
  // building them. The caches hold weak pointers, so a Bullet mesh lives only as long as a
  // collider or a retired shape uses it.
  std::shared_ptr<MeshData> MeshFor(const Mesh& mesh) {
    // Most colliders share their Mesh object with others: try the triangles
    // that Mesh had last time before hashing it.
    if (auto known = byMesh.find(&mesh); known != byMesh.end()) {
      // The address alone proves nothing: the Mesh may have been changed in place, or another one
      // may now sit at the same address.
      if (auto data = known->second.lock(); data && SameTriangles(*data, mesh)) return data;
    }
    const uint64_t hash = HashTriangles(mesh);
    const auto [first, last] = meshCache.equal_range(hash);
    for (auto it = first; it != last;) {
      auto data = it->second.lock();
      if (!data) {
        it = meshCache.erase(it);
        continue;
      }
      if (SameTriangles(*data, mesh)) {
        // Only a shortcut: forgotten whole when many Mesh objects came and went.
        if (byMesh.size() >= kMaxMeshShortcuts) byMesh.clear();
        byMesh[&mesh] = data;
        return data;
      }
      ++it;
    }
    auto data = std::make_shared<MeshData>();
    data->vertices.reserve(mesh.positions.size() * 3);
    for (const Vector3& p : mesh.positions) data->vertices.insert(data->vertices.end(), {p.x, p.y, p.z});
    data->indices.assign(mesh.indices.begin(), mesh.indices.end());
    data->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data->indices.size() / 3), data->indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(data->vertices.size() / 3), data->vertices.data(), 3 * static_cast<int>(sizeof(float)));
    data->shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
    // Entries of meshes no collider uses any more are swept now and then.
    if (meshCache.size() + byMesh.size() >= meshCacheSweepAt) {
      std::erase_if(meshCache, [](const auto& entry) { return entry.second.expired(); });
      std::erase_if(byMesh, [](const auto& entry) { return entry.second.expired(); });
      // With 50 live entries the next sweep waits for 100, with 10 it waits for 64; doubling keeps
      // the cost of sweeping small against the number of meshes built.
      meshCacheSweepAt = std::max<size_t>(64, 2 * (meshCache.size() + byMesh.size()));
    }
    meshCache.emplace(hash, data);
    byMesh[&mesh] = data;
    return data;
  }

  // The Bullet shape of one collider at its scale, without its centre offset.
  std::unique_ptr<btCollisionShape> MakeShape(ShapeRec& s) {
    const ShapeDesc& d = s.desc;
    const Vector3 sc{std::fabs(s.scale.x), std::fabs(s.scale.y), std::fabs(s.scale.z)};
    std::unique_ptr<btCollisionShape> shape;
    switch (d.kind) {
      case ShapeKind::Sphere:
        shape = std::make_unique<btSphereShape>(std::max(d.radius * std::max({sc.x, sc.y, sc.z}), 1e-4f));
        break;
      case ShapeKind::Box:
        shape = std::make_unique<btBoxShape>(bt::To(Vector3::Scale(d.size, sc) * 0.5f));
        break;
      case ShapeKind::Capsule: {
        const int axis = std::clamp(d.direction, 0, 2);
        const float along = axis == 0 ? sc.x : (axis == 1 ? sc.y : sc.z);
        const float across = axis == 0 ? std::max(sc.y, sc.z)
                                       : (axis == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y));
        const float r = std::max(d.radius * across, 1e-4f);
        const float h = std::max(d.height * along - 2.0f * r, 0.0f);
        if (axis == 0) {
          shape = std::make_unique<btCapsuleShapeX>(r, h);
        } else if (axis == 1) {
          shape = std::make_unique<btCapsuleShape>(r, h);
        } else {
          shape = std::make_unique<btCapsuleShapeZ>(r, h);
        }
        break;
      }
      case ShapeKind::Mesh:
        shape = std::make_unique<btScaledBvhTriangleMeshShape>(s.meshData->shape.get(), bt::To(s.scale));
        break;
    }
    shape->setUserIndex(static_cast<int>(&s - shapes.data()));
    return shape;
  }

  // Keeps a shape Bullet may still hold until the body's next rebuild.
  static void Retire(BodyRec& b, ShapeRec& s) {
    if (!s.shape) return;
    s.shape->setUserIndex(-1);
    b.retired.push_back({std::move(s.shape), s.meshData});
  }

  // The centre is scaled and then turned by the local rotation; the local position is taken as it
  // is. Position (0, 1, 0) with no rotation, centre (0, 0.5, 0) and scale (1, 2, 1) place the
  // child at (0, 2, 0).
  btTransform ChildTransform(const ShapeRec& s) const {
    btTransform t = ToTransform(s.local);
    return t * btTransform(btQuaternion::getIdentity(), bt::To(Vector3::Scale(s.desc.center, s.scale)));
  }

  // True when the shape can be the body's collision shape itself, which ConfigureCcd needs for a
  // sweep. Offset or turned shapes need a compound to carry their transform.
  bool IsDirect(const ShapeRec& s) const {
    return s.desc.kind != ShapeKind::Mesh && s.desc.center == Vector3::zero() && s.local.position == Vector3::zero() &&
           s.local.rotation == Quaternion::identity();
  }

  // Bullet pairs two objects only when each one's mask contains the other's group. Dynamic bodies
  // meet both groups; static and kinematic ones do not meet each other, so a kinematic tower makes
  // no pairs with static ground.
  static void SetGroup(BodyType type, int& group, int& mask) {
    if (type == BodyType::Dynamic) {
      group = btBroadphaseProxy::DefaultFilter;
      mask = btBroadphaseProxy::AllFilter;
    } else {
      group = btBroadphaseProxy::StaticFilter;
      mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    }
  }

  void RemoveFromWorld(BodyRec& b) {
    if (b.added) {
      world.removeRigidBody(b.body.get());
      b.added = false;
    }
    if (b.triggersAdded) {
      world.removeCollisionObject(b.triggers.get());
      b.triggersAdded = false;
    }
  }

  void AddToWorld(BodyRec& b) {
    int group = 0, mask = 0;
    SetGroup(b.desc.type, group, mask);
    if (!b.added) {
      world.addRigidBody(b.body.get(), group, mask);
      b.added = true;
      // Adding a body may give it the world's gravity, so its own setting is applied afterwards.
      ApplyGravity(b);
    }
    const bool wantTriggers = b.triggerCompound && b.triggerCompound->getNumChildShapes() > 0;
    if (wantTriggers && !b.triggersAdded) {
      // A trigger never stops anything; only static and kinematic ones are
      // kept from pairing with each other.
      world.addCollisionObject(b.triggers.get(), group, mask);
      b.triggersAdded = true;
    } else if (!wantTriggers && b.triggersAdded) {
      world.removeCollisionObject(b.triggers.get());
      b.triggersAdded = false;
    }
  }

  // The flag keeps Bullet from overwriting the body's gravity when the world's is set or the body
  // is added. Changing the flag alone would leave the old value in place, so both are written.
  void ApplyGravity(BodyRec& b) {
    btRigidBody* rb = b.body.get();
    if (b.desc.useGravity) {
      rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb->setGravity(bt::To(gravity));
    } else {
      rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb->setGravity(btVector3(0, 0, 0));
    }
  }

  void ApplyType(BodyRec& b) {
    btRigidBody* rb = b.body.get();
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.desc.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.desc.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (b.triggers) {
      int tf = btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
      tf |= b.desc.type == BodyType::Dynamic
                ? btCollisionObject::CF_KINEMATIC_OBJECT
                : (b.desc.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                   : btCollisionObject::CF_KINEMATIC_OBJECT);
      b.triggers->setCollisionFlags(tf);
    }
    UpdateMass(b);
    const uint32_t c = b.desc.constraints;
    rb->setLinearFactor(
        btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1, (c & kFreezePositionZ) ? 0 : 1));
    rb->setAngularFactor(
        btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1, (c & kFreezeRotationZ) ? 0 : 1));
    rb->setDamping(0, 0);  // drag is ours: 1 / (1 + drag dt)
  }

  void UpdateMass(BodyRec& b) {
    btRigidBody* rb = b.body.get();
    if (b.desc.type != BodyType::Dynamic) {
      // Mass 0 means immovable to Bullet. desc.mass keeps the real value for a later change to
      // dynamic.
      rb->setMassProps(0, btVector3(0, 0, 0));
      rb->setLinearVelocity(btVector3(0, 0, 0));
      rb->setAngularVelocity(btVector3(0, 0, 0));
      rb->updateInertiaTensor();
      return;
    }
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = rb->getCollisionShape();
    const float mass = b.desc.mass;
    // Without a shape there is no inertia to compute, and a zero one would stop the body from
    // turning. A mass of 2 gets 0.2 on each axis.
    if (shape == b.empty.get() || (shape == b.compound.get() && b.compound->getNumChildShapes() == 0)) {
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 radius sphere
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
    rb->setMassProps(mass, inertia);
    rb->updateInertiaTensor();
  }

  void ConfigureCcd(BodyRec& b) {
    btRigidBody* rb = b.body.get();
    // Zero turns the sweep off. It stays zero for bodies that are not dynamic and for compounds,
    // which are not convex to Bullet.
    float size = 0.0f;
    btCollisionShape* shape = rb->getCollisionShape();
    if (b.desc.type == BodyType::Dynamic && shape->isConvex()) {
      if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        size = static_cast<btSphereShape*>(shape)->getRadius();
      } else if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 h = static_cast<btBoxShape*>(shape)->getHalfExtentsWithMargin();
        // The thinnest half-extent counts: (1, 0.2, 0.5) gives a threshold of 0.2 and a swept
        // radius of 0.18.
        size = std::min({h.x(), h.y(), h.z()});
      } else if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        size = static_cast<btCapsuleShape*>(shape)->getRadius();
      }
    }
    // A body that moves more than its own half-size in a step is swept; the
    // sweep uses a slightly smaller sphere so a resting contact does not stop it.
    rb->setCcdMotionThreshold(size);
    rb->setCcdSweptSphereRadius(size * 0.9f);
  }

  // Puts the enabled shapes of a body into Bullet: one convex shape at the
  // body's origin is used as it is (so it can be swept), more go into the
  // compound, triggers into the companion object.
  // Takes the children whose shape was removed or disabled out of a compound
  // built with its tree; false when it has no tree or fewer than `keep` children would stay.
  bool DropGone(Compound& c, int keep) {
    if (!c.getDynamicAabbTree()) return false;
    int staying = 0;
    for (int i = 0; i < c.getNumChildShapes(); ++i) staying += Gone(c.getChildShape(i)) ? 0 : 1;
    if (staying < keep) return false;
    for (int i = c.getNumChildShapes() - 1; i >= 0; --i) {
      if (Gone(c.getChildShape(i))) c.removeChildShapeByIndex(i);
    }
    for (int i = 0; i < c.getNumChildShapes(); ++i)
      shapes[static_cast<size_t>(c.getChildShape(i)->getUserIndex())].child = i;
    c.recalculateLocalAabb();
    return true;
  }

  bool Gone(const btCollisionShape* shape) const {
    const int slot = shape->getUserIndex();
    return slot < 0 || static_cast<size_t>(slot) >= shapes.size() || !shapes[static_cast<size_t>(slot)].alive ||
           !shapes[static_cast<size_t>(slot)].enabled;
  }

  // Takes the children removed or disabled since the last build out of the
  // compounds and their trees (a layer broken off a tower of hundreds of
  // plates then costs a few tree removals, not a new tree). False, with
  // nothing done, when that does not fit; the full rebuild then runs.
  bool DropRemovedChildren(BodyRec& b) {
    Compound& c = *b.compound;
    if (!b.onlyRemovals || b.body->getCollisionShape() != &c || !c.getDynamicAabbTree()) return false;
    int staying = 0;
    for (int i = 0; i < c.getNumChildShapes(); ++i) staying += Gone(c.getChildShape(i)) ? 0 : 1;
    if (staying < 2) return false;  // maybe one shape to use directly now
    if (b.triggerCompound && b.triggerCompound->getNumChildShapes() > 0) {
      Compound& t = *b.triggerCompound;
      int triggersStaying = 0;
      for (int i = 0; i < t.getNumChildShapes(); ++i) triggersStaying += Gone(t.getChildShape(i)) ? 0 : 1;
      if (triggersStaying < 1 || !t.getDynamicAabbTree()) return false;  // the companion object goes
    }
    for (uint32_t slot : b.shapes) {
      if (slot != kHole) shapes[slot].child = kNoChild;
    }
    DropGone(c, 2);
    if (b.triggerCompound && b.triggerCompound->getNumChildShapes() > 0) DropGone(*b.triggerCompound, 1);
    SqueezeShapes(b);
    // Fewer children: drop cached pair algorithms.
    if (b.added && b.body->getBroadphaseHandle()) {
      world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
    }
    if (b.triggersAdded && b.triggers->getBroadphaseHandle()) {
      world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.triggers->getBroadphaseHandle(),
                                                                            &dispatcher);
    }
    b.retired.clear();
    b.dirty = false;
    if (b.localsDirty) UpdateLocals(b);
    return true;
  }

  void Rebuild(BodyRec& b) {
    if (DropRemovedChildren(b)) return;
    const bool wasAdded = b.added, trigWasAdded = b.triggersAdded;
    btCollisionShape* before = b.body->getCollisionShape();
    SqueezeShapes(b);
    std::vector<ShapeRec*> solid, trig;
    for (uint32_t slot : b.shapes) {
      ShapeRec& s = shapes[slot];
      s.child = kNoChild;
      if (!s.enabled) continue;
      (s.desc.isTrigger ? trig : solid).push_back(&s);
    }
    b.compound->DropTree();
    while (b.compound->getNumChildShapes() > 0)
      b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    btCollisionShape* use = nullptr;
    if (solid.empty()) {
      use = b.empty.get();
    } else if (solid.size() == 1 && IsDirect(*solid[0])) {
      use = solid[0]->shape.get();
    } else {
      for (ShapeRec* s : solid) {
        s->child = b.compound->getNumChildShapes();
        b.compound->addChildShape(ChildTransform(*s), s->shape.get());
      }
      b.compound->recalculateLocalAabb();
      b.compound->BuildTree();
      use = b.compound.get();
    }
    if (trigWasAdded) {
      world.removeCollisionObject(b.triggers.get());
      b.triggersAdded = false;
    }
    if (!trig.empty()) {
      if (!b.triggers) {
        b.triggerCompound = std::make_unique<Compound>();
        b.triggerCompound->setUserIndex(-1);
        b.triggers = std::make_unique<btCollisionObject>();
        b.triggers->setUserPointer(this);
        b.triggers->setUserIndex(static_cast<int>(&b - bodies.data()));
        b.triggers->setActivationState(DISABLE_DEACTIVATION);
        b.triggers->setCollisionShape(b.triggerCompound.get());
        b.triggers->setIgnoreCollisionCheck(b.body.get(), true);
        b.body->setIgnoreCollisionCheck(b.triggers.get(), true);
      }
      b.triggerCompound->DropTree();
      while (b.triggerCompound->getNumChildShapes() > 0) {
        b.triggerCompound->removeChildShapeByIndex(b.triggerCompound->getNumChildShapes() - 1);
      }
      for (ShapeRec* s : trig) {
        s->child = b.triggerCompound->getNumChildShapes();
        b.triggerCompound->addChildShape(ChildTransform(*s), s->shape.get());
      }
      b.triggerCompound->recalculateLocalAabb();
      b.triggerCompound->BuildTree();
      b.triggers->setWorldTransform(b.body->getWorldTransform());
    } else if (b.triggerCompound) {
      b.triggerCompound->DropTree();
      while (b.triggerCompound->getNumChildShapes() > 0) {
        b.triggerCompound->removeChildShapeByIndex(b.triggerCompound->getNumChildShapes() - 1);
      }
    }
    if (use != before) {
      if (wasAdded) {
        world.removeRigidBody(b.body.get());
        b.added = false;
      }
      b.body->setCollisionShape(use);
    } else if (wasAdded && b.body->getBroadphaseHandle()) {
      // Same object, new children: drop cached pair algorithms.
      world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
    }
    b.retired.clear();
    ApplyType(b);
    ConfigureCcd(b);
    b.dirty = false;
    b.localsDirty = false;
    b.onlyRemovals = true;
    if (b.inWorld) AddToWorld(b);
  }

  void SqueezeShapes(BodyRec& b) {
    if (b.holes == 0) return;
    // Order is kept: [4, hole, 9] becomes [4, 9], and shape 9's bodyPos goes from 2 to 1, the
    // place where RemoveShape will look.
    std::erase(b.shapes, kHole);
    for (size_t i = 0; i < b.shapes.size(); ++i) shapes[b.shapes[i]].bodyPos = static_cast<uint32_t>(i);
    b.holes = 0;
  }

  void UpdateLocals(BodyRec& b) {
    for (uint32_t slot : b.shapes) {
      if (slot == kHole) continue;
      ShapeRec& s = shapes[slot];
      if (!s.enabled || s.child == kNoChild) continue;
      btCompoundShape* c = s.desc.isTrigger ? b.triggerCompound.get() : b.compound.get();
      // False puts off the compound's own bounds until all children have moved; the tree's leaf is
      // updated by this call.
      c->updateChildTransform(s.child, ChildTransform(s), false);
    }
    b.compound->recalculateLocalAabb();
    if (b.triggerCompound) b.triggerCompound->recalculateLocalAabb();
    b.localsDirty = false;
  }

  void ForgetTouches(uint64_t stableId) {
    // Removing keeps the list sorted, as the binary search in CollectContacts needs. A pair
    // forgotten while its shapes still touch counts as new at the next step and can give another
    // event.
    std::erase_if(touching, [stableId](const Touch& t) { return t.a == stableId || t.b == stableId; });
  }

  void ForgetBodyTouches(const BodyRec& b) {
    for (uint32_t slot : b.shapes) {
      if (slot != kHole) ForgetTouches(shapes[slot].desc.stableId);
    }
  }

  // The shape slot that a (possibly nested) collision wrapper belongs to: the
  // nearest wrapper up the chain whose shape carries a slot index.
  static int SlotOf(const btCollisionObjectWrapper* w) {
    // A triangle hit inside a mesh has no number of its own, so the walk goes up to the mesh
    // shape. Retired shapes and the compounds carry -1, so a chain of only those ends in -1.
    for (; w; w = w->m_parent) {
      const int slot = w->getCollisionShape()->getUserIndex();
      if (slot >= 0) return slot;
    }
    return -1;
  }

  // Bullet calls this for each contact point it adds or replaces, before solving. It writes the
  // slots into the point for CollectContacts and sets bounce and friction from the two materials.
  static bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) {
    const int s0 = SlotOf(w0), s1 = SlotOf(w1);
    // Replaces Bullet's child or triangle index; a -1 is written too and makes CollectContacts
    // skip the point.
    cp.m_index0 = s0;
    cp.m_index1 = s1;
    // The user pointer names the world, as the hook is shared by all of them; if the two differ,
    // the point keeps Bullet's values.
    auto* self = static_cast<Impl*>(w0->getCollisionObject()->getUserPointer());
    if (self && self == w1->getCollisionObject()->getUserPointer() && s0 >= 0 && s1 >= 0 &&
        static_cast<size_t>(s0) < self->shapes.size() && static_cast<size_t>(s1) < self->shapes.size()) {
      const PhysicMaterial& m0 = self->MaterialOf(self->shapes[s0]);
      const PhysicMaterial& m1 = self->MaterialOf(self->shapes[s1]);
      cp.m_combinedRestitution = PhysicMaterial::CombinedBounciness(m0, m1);
      cp.m_combinedFriction = PhysicMaterial::CombinedFriction(m0, m1);
    }
    return true;
  }

  // The velocity of obj's body at world point p. Trigger companions carry their body's slot as
  // well, so they work the same way. An angular velocity of (0, 2, 0) and an offset of (1, 0, 0)
  // add (0, 0, -2).
  Vector3 PointVelocity(const btCollisionObject* obj, const btVector3& p) const {
    const int slot = obj->getUserIndex();
    if (slot < 0 || static_cast<size_t>(slot) >= bodies.size()) return {};
    const BodyRec& b = bodies[slot];
    if (!b.alive) return {};
    const btVector3 com = b.body->getCenterOfMassPosition();
    // By now the solver has changed the velocity and may have turned a bounce around, so the value
    // kept before the step gives the impact speed.
    if (b.desc.type == BodyType::Dynamic) return bt::From(b.preLinear + b.preAngular.cross(p - com));
    if (b.desc.type == BodyType::Kinematic) {
      return bt::From(b.body->getLinearVelocity() + b.body->getAngularVelocity().cross(p - com));
    }
    return {};
  }

  void CollectContacts() {
    events.clear();
    candidates.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        const int s0 = pt.m_index0, s1 = pt.m_index1;
        if (s0 < 0 || s1 < 0 || static_cast<size_t>(s0) >= shapes.size() || static_cast<size_t>(s1) >= shapes.size())
          continue;
        const ShapeRec& r0 = shapes[s0];
        const ShapeRec& r1 = shapes[s1];
        if (!r0.alive || !r1.alive || !r0.enabled || !r1.enabled) continue;
        const bool swap = r1.desc.stableId < r0.desc.stableId;
        Candidate c;
        c.idA = swap ? r1.desc.stableId : r0.desc.stableId;
        c.idB = swap ? r0.desc.stableId : r1.desc.stableId;
        c.slotA = static_cast<uint32_t>(swap ? s1 : s0);
        c.slotB = static_cast<uint32_t>(swap ? s0 : s1);
        c.distance = pt.getDistance();
        c.order = static_cast<uint32_t>(candidates.size());
        c.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        c.normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        c.objA = swap ? m->getBody1() : m->getBody0();
        c.objB = swap ? m->getBody0() : m->getBody1();
        candidates.push_back(c);
      }
    }
    // Per pair, the deepest point stands for the touch (the first of equals).
    const auto depth = [](float d) { return std::isnan(d) ? std::numeric_limits<float>::infinity() : d; };
    std::sort(candidates.begin(), candidates.end(), [&depth](const Candidate& x, const Candidate& y) {
      if (x.idA != y.idA) return x.idA < y.idA;
      if (x.idB != y.idB) return x.idB < y.idB;
      const float dx = depth(x.distance), dy = depth(y.distance);
      if (dx != dy) return dx < dy;
      return x.order < y.order;
    });
    nowTouching.clear();
    for (size_t i = 0; i < candidates.size(); ++i) {
      const Candidate& c = candidates[i];
      if (i > 0 && candidates[i - 1].idA == c.idA && candidates[i - 1].idB == c.idB) continue;
      const Touch pair{c.idA, c.idB};
      const bool was = std::binary_search(touching.begin(), touching.end(), pair);
      // A touch starts when the surfaces meet and lasts while Bullet keeps
      // the contact, so a resting body does not flicker in and out.
      if (!was && c.distance > kStartTouch) continue;
      nowTouching.push_back(pair);  // in order, as the candidates are
      if (was) continue;
      ContactEvent e;
      e.a = IdOf(c.slotA);
      e.b = IdOf(c.slotB);
      e.trigger = shapes[c.slotA].desc.isTrigger || shapes[c.slotB].desc.isTrigger;
      e.point = bt::From(c.point);
      e.normal = bt::From(c.normal).normalized();
      e.relativeVelocity = PointVelocity(c.objB, c.point) - PointVelocity(c.objA, c.point);
      e.separation = c.distance;
      events.push_back(e);
    }
    touching.swap(nowTouching);
    std::sort(events.begin(), events.end(), [this](const ContactEvent& x, const ContactEvent& y) {
      const uint64_t xa = shapes[x.a.index].desc.stableId, ya = shapes[y.a.index].desc.stableId;
      if (xa != ya) return xa < ya;
      return shapes[x.b.index].desc.stableId < shapes[y.b.index].desc.stableId;
    });
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  // One process-wide hook; it finds its world through the objects' user pointer.
  gContactAddedCallback = &Impl::OnContactAdded;
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& w = *impl_;
  BodyDesc d = desc;
  if (!Finite(d.pose.position) || !Finite(d.pose.rotation)) {
    Log::Warning("physics: body pose is not finite; placed at the origin");
    d.pose = {};
  }
  if (!std::isfinite(d.mass) || d.mass <= 0.0f) d.mass = 1.0f;
  d.drag = std::isfinite(d.drag) ? std::max(d.drag, 0.0f) : 0.0f;
  d.angularDrag = std::isfinite(d.angularDrag) ? std::max(d.angularDrag, 0.0f) : 0.0f;
  uint32_t slot;
  if (!w.freeBodies.empty()) {
    slot = w.freeBodies.back();
    w.freeBodies.pop_back();
  } else {
    slot = static_cast<uint32_t>(w.bodies.size());
    w.bodies.emplace_back();
  }
  Impl::BodyRec& b = w.bodies[slot];
  b.alive = true;
  b.desc = d;
  b.inWorld = true;
  b.added = false;
  b.triggersAdded = false;
  b.shapes.clear();
  b.holes = 0;
  b.motion = std::make_unique<PoseState>(ToTransform(d.pose));
  b.empty = std::make_unique<btEmptyShape>();
  b.empty->setUserIndex(-1);
  b.compound = std::make_unique<Compound>();
  b.compound->setUserIndex(-1);
  // Mass 0 is only for construction; Rebuild sets the real mass and flags through ApplyType.
  btRigidBody::btRigidBodyConstructionInfo info(0, b.motion.get(), b.empty.get());
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&w);
  b.body->setUserIndex(static_cast<int>(slot));
  // Keeps Bullet from putting the body to sleep, so forces and velocities set later need no
  // wake-up call.
  b.body->setActivationState(DISABLE_DEACTIVATION);
  b.body->setWorldTransform(ToTransform(d.pose));
  // A kinematic body's velocity is derived from the move away from this transform, so a body that
  // is not moved starts without speed.
  b.body->setInterpolationWorldTransform(ToTransform(d.pose));
  b.dirty = true;
  w.Rebuild(b);
  return {slot, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
  Impl& w = *impl_;
  Impl::BodyRec* b = w.Body(id);
  if (!b) return;
  // Reads the shapes' stable ids, so it comes before they are cleared; likewise the world must let
  // go before the Bullet objects are freed.
  w.ForgetBodyTouches(*b);
  w.RemoveFromWorld(*b);
  for (uint32_t slot : b->shapes) {
    if (slot == kHole) continue;
    Impl::ShapeRec& s = w.shapes[slot];
    s.alive = false;
    // Old ids stop matching from here, even once the slot has a new owner.
    ++s.generation;
    s.shape.reset();
    s.meshData.reset();
    s.desc = {};
    w.freeShapes.push_back(slot);
  }
  b->shapes.clear();
  b->holes = 0;
  b->body.reset();
  b->retired.clear();
  b->triggers.reset();
  b->triggerCompound.reset();
  b->compound.reset();
  b->empty.reset();
  b->motion.reset();
  b->alive = false;
  ++b->generation;
  w.freeBodies.push_back(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Body(id) != nullptr; }

void PhysicsWorld::SetBodyInWorld(BodyId id, bool inWorld) {
  Impl::BodyRec* b = impl_->Body(id);
  if (!b || b->inWorld == inWorld) return;
  b->inWorld = inWorld;
  if (inWorld) {
    if (b->desc.type == BodyType::Kinematic) {
      // Out of the world, a kinematic body's new poses went only into the motion state; Bullet
      // computes bounds from the body's own transform when it is added.
      b->body->setWorldTransform(b->motion->pose());
    }
    impl_->AddToWorld(*b);
  } else {
    impl_->ForgetBodyTouches(*b);
    impl_->RemoveFromWorld(*b);
  }
}

ShapeId PhysicsWorld::AddShape(BodyId bodyId, const ShapeDesc& desc, const Pose& local, const Vector3& scale) {
  Impl& w = *impl_;
  Impl::BodyRec* b = w.Body(bodyId);
  RF_FAIL_COND_V_MSG(!b, ShapeId{}, "physics: shape added to a body that does not exist");
  RF_FAIL_COND_V_MSG(!Finite(local.position) || !Finite(local.rotation) || !Finite(scale) || !Finite(desc.center),
                     ShapeId{}, "physics: shape pose, scale or centre is not finite");
  RF_FAIL_COND_V_MSG(!std::isfinite(desc.radius) || !std::isfinite(desc.height) || !Finite(desc.size), ShapeId{},
                     "physics: shape size is not finite");
  std::shared_ptr<MeshData> meshData;
  if (desc.kind == ShapeKind::Mesh) {
    RF_FAIL_COND_V_MSG(!desc.mesh || desc.mesh->empty() || !desc.mesh->IsValid(), ShapeId{},
                       "physics: mesh collider without a valid mesh");
    meshData = w.MeshFor(*desc.mesh);
  }
  uint32_t slot;
  if (!w.freeShapes.empty()) {
    slot = w.freeShapes.back();
    w.freeShapes.pop_back();
  } else {
    slot = static_cast<uint32_t>(w.shapes.size());
    w.shapes.emplace_back();
  }
  b = w.Body(bodyId);  // shapes may have moved; bodies did not, but stay uniform
  Impl::ShapeRec& s = w.shapes[slot];
  s.alive = true;
  s.desc = desc;
  s.desc.mesh.reset();  // the triangles live in meshData
  if (s.desc.stableId == 0) s.desc.stableId = w.nextStableId++;
  s.desc.radius = std::max(std::fabs(desc.radius), 1e-4f);
  s.desc.height = std::fabs(desc.height);
  s.desc.size = {std::fabs(desc.size.x), std::fabs(desc.size.y), std::fabs(desc.size.z)};
  s.body = bodyId.index;
  s.local = local;
  s.scale = scale;
  s.enabled = true;
  s.meshData = std::move(meshData);
  s.shape = w.MakeShape(s);
  s.child = kNoChild;
  s.bodyPos = static_cast<uint32_t>(b->shapes.size());
  b->shapes.push_back(slot);
  b->dirty = true;
  b->onlyRemovals = false;
  return {slot, s.generation};
}

void PhysicsWorld::RemoveShape(ShapeId id) {
  Impl& w = *impl_;
  Impl::ShapeRec* s = w.Shape(id);
  if (!s) return;
  Impl::BodyRec& b = w.bodies[s->body];
  w.ForgetTouches(s->desc.stableId);
  // Leaves a hole instead of shifting the list. With 5 places the third removal makes 3 * 2 > 5
  // and squeezes, so the list stays at most half holes.
  if (s->bodyPos < b.shapes.size() && b.shapes[s->bodyPos] == id.index) {
    b.shapes[s->bodyPos] = kHole;
    if (++b.holes * 2 > b.shapes.size()) w.SqueezeShapes(b);
  }
  // Bullet may hold the shape until the body is rebuilt at the next step (so
  // tearing down a tower of many segments costs one rebuild, not one each);
  // unnumbered, its contacts are ignored meanwhile.
  w.Retire(b, *s);
  b.dirty = true;
  s->alive = false;
  ++s->generation;
  s->meshData.reset();
  s->desc = {};
  w.freeShapes.push_back(id.index);
}

bool PhysicsWorld::IsValid(ShapeId id) const { return impl_->Shape(id) != nullptr; }

void PhysicsWorld::SetShapeEnabled(ShapeId id, bool enabled) {
  Impl::ShapeRec* s = impl_->Shape(id);
  if (!s || s->enabled == enabled) return;
  s->enabled = enabled;
  if (!enabled) impl_->ForgetTouches(s->desc.stableId);
  Impl::BodyRec& b = impl_->bodies[s->body];
  b.dirty = true;
  if (enabled) b.onlyRemovals = false;
}

void PhysicsWorld::SetShapeLocal(ShapeId id, const Pose& local, const Vector3& scale) {
  Impl& w = *impl_;
  Impl::ShapeRec* s = w.Shape(id);
  if (!s) return;
  RF_FAIL_COND_V_MSG(!Finite(local.position) || !Finite(local.rotation) || !Finite(scale), ,
                     "physics: shape pose or scale is not finite");
  if (s->local == local && s->scale == scale) return;
  Impl::BodyRec& b = w.bodies[s->body];
  const bool wasDirect = w.IsDirect(*s);
  s->local = local;
  if (!(s->scale == scale)) {
    s->scale = scale;
    w.Retire(b, *s);
    s->shape = w.MakeShape(*s);
    b.dirty = true;  // a new Bullet shape replaces the old one
    b.onlyRemovals = false;
    return;
  }
  if (wasDirect != w.IsDirect(*s) || (s->enabled && s->child == kNoChild)) {
    b.dirty = true;
    b.onlyRemovals = false;
  } else {
    b.localsDirty = true;
  }
}

void PhysicsWorld::SetShapeTrigger(ShapeId id, bool isTrigger) {
  Impl::ShapeRec* s = impl_->Shape(id);
  if (!s || s->desc.isTrigger == isTrigger) return;
  impl_->ForgetTouches(s->desc.stableId);
  s->desc.isTrigger = isTrigger;
  impl_->bodies[s->body].dirty = true;
  impl_->bodies[s->body].onlyRemovals = false;
}

void PhysicsWorld::SetShapeMaterial(ShapeId id, std::shared_ptr<const PhysicMaterial> material) {
  // Needs no rebuild: OnContactAdded reads the material when a contact point is added.
  if (Impl::ShapeRec* s = impl_->Shape(id)) s->desc.material = std::move(material);
}

BodyId PhysicsWorld::ShapeBody(ShapeId id) const {
  const Impl::ShapeRec* s = impl_->Shape(id);
  return s ? BodyId{s->body, impl_->bodies[s->body].generation} : BodyId{};
}

void* PhysicsWorld::ShapeUser(ShapeId id) const {
  const Impl::ShapeRec* s = impl_->Shape(id);
  return s ? s->desc.user : nullptr;
}

uint64_t PhysicsWorld::ShapeStableId(ShapeId id) const {
  const Impl::ShapeRec* s = impl_->Shape(id);
  return s ? s->desc.stableId : 0;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
  Impl& w = *impl_;
  Impl::BodyRec* b = w.Body(id);
  if (!b || b->desc.type == type) return;
  const btTransform pose = b->body->getWorldTransform();
  w.ForgetBodyTouches(*b);
  w.RemoveFromWorld(*b);
  b->desc.type = type;
  b->motion->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  b->body->clearForces();
  b->dirty = true;
  b->onlyRemovals = false;
  w.Rebuild(*b);
}

void PhysicsWorld::SetBodyPose(BodyId id, const Pose& pose) {
  Impl::BodyRec* b = impl_->Body(id);
  if (!b) return;
  RF_FAIL_COND_V_MSG(!Finite(pose.position) || !Finite(pose.rotation), , "physics: body pose is not finite");
  const btTransform t = ToTransform(pose);
  b->desc.pose = pose;
  b->motion->setWorldTransform(t);
  if (b->desc.type == BodyType::Kinematic) return;  // reached at the next step
  b->body->setWorldTransform(t);
  b->body->setInterpolationWorldTransform(t);
  if (b->triggers) b->triggers->setWorldTransform(t);
  if (b->added) impl_->world.updateSingleAabb(b->body.get());
}

Pose PhysicsWorld::GetBodyPose(BodyId id) const {
  const Impl::BodyRec* b = impl_->Body(id);
  if (!b) return {};
  // Gives the target at once, before the step has moved the body there.
  if (b->desc.type == BodyType::Kinematic) return FromTransform(b->motion->pose());
  return FromTransform(b->body->getWorldTransform());
}

void PhysicsWorld::SetVelocity(BodyId id, const Vector3& v) {
  Impl::BodyRec* b = impl_->Body(id);
  if (!b || b->desc.type != BodyType::Dynamic) return;
  RF_FAIL_COND_V_MSG(!Finite(v), , "physics: velocity is not finite");
  // The factor drops frozen axes: (1, 2, 3) with Y frozen is set as (1, 0, 3).
  b->body->setLinearVelocity(bt::To(v) * b->body->getLinearFactor());
}

Vector3 PhysicsWorld::GetVelocity(BodyId id) const {
  const Impl::BodyRec* b = impl_->Body(id);
  return b ? bt::From(b->body->getLinearVelocity()) : Vector3{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& v) {
  Impl::BodyRec* b = impl_->Body(id);
  if (!b || b->desc.type != BodyType::Dynamic) return;
  RF_FAIL_COND_V_MSG(!Finite(v), , "physics: angular velocity is not finite");
  b->body->setAngularVelocity(bt::To(v) * b->body->getAngularFactor());
}

void PhysicsWorld::AddForce(BodyId id, const Vector3& f, ForceMode mode) {
  Impl::BodyRec* b = impl_->Body(id);
  if (!b || b->desc.type != BodyType::Dynamic) return;
  RF_FAIL_COND_V_MSG(!Finite(f), , "physics: force is not finite");
  btRigidBody* rb = b->body.get();
  const btVector3 v = bt::To(f);
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(v);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again, so 3 on a mass of 2 is applied as a force of 6 and
      // accelerates the body by 3.
      rb->applyCentralForce(v * b->desc.mass);
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(v);
      break;
    case ForceMode::VelocityChange:
      // Bullet's force and impulse calls apply the linear factor themselves; setting the velocity
      // does not, so it is done by hand here.
      rb->setLinearVelocity(rb->getLinearVelocity() + v * rb->getLinearFactor());
      break;
  }
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Impl::BodyRec* b = impl_->Body(id);
  if (!b) return;
  RF_FAIL_COND_V_MSG(!std::isfinite(mass) || mass <= 0.0f, , "physics: mass must be positive");
  b->desc.mass = mass;
  impl_->UpdateMass(*b);
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
  // Read at the next Step, which needs a drag of 0 or above to keep its factor within (0, 1].
  if (Impl::BodyRec* b = impl_->Body(id)) b->desc.drag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
}

float PhysicsWorld::GetDrag(BodyId id) const {
  const Impl::BodyRec* b = impl_->Body(id);
  return b ? b->desc.drag : 0.0f;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
  if (Impl::BodyRec* b = impl_->Body(id)) b->desc.angularDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  Impl::BodyRec* b = impl_->Body(id);
  if (!b || b->desc.useGravity == useGravity) return;
  b->desc.useGravity = useGravity;
  impl_->ApplyGravity(*b);
}

void PhysicsWorld::SetConstraints(BodyId id, uint32_t constraints) {
  Impl::BodyRec* b = impl_->Body(id);
  if (!b) return;
  b->desc.constraints = constraints & kFreezeAll;
  impl_->ApplyType(*b);
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  RF_FAIL_COND_V_MSG(!Finite(g), , "physics: gravity is not finite");
  Impl& w = *impl_;
  if (w.gravity == g) return;
  w.gravity = g;
  w.world.setGravity(bt::To(g));
  // Bullet passes its gravity on only to bodies in its world that lack the disabling flag; this
  // loop reaches the bodies outside it as well.
  for (Impl::BodyRec& b : w.bodies) {
    if (b.alive) w.ApplyGravity(b);
  }
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  // Cleared before the check, so a refused step leaves no old events to be delivered again.
  w.events.clear();
  RF_FAIL_COND_V_MSG(!std::isfinite(dt) || dt <= 0.0f || dt > 1.0f, , "physics: step time must be in (0, 1] s");
  for (Impl::BodyRec& b : w.bodies) {
    if (!b.alive) continue;
    // Done for bodies outside the world too, so retired shapes are freed and the body is ready
    // when it comes back.
    if (b.dirty) {
      w.Rebuild(b);
    } else if (b.localsDirty) {
      w.UpdateLocals(b);
    }
    if (!b.inWorld) continue;
    btRigidBody* rb = b.body.get();
    if (b.desc.type == BodyType::Dynamic) {
      // Drag 0.5 at dt 0.02 gives 1 / 1.01, so a speed of 10 becomes about 9.9. As drag is not
      // negative, the factor does not exceed 1 and cannot reverse the motion.
      const float keep = 1.0f / (1.0f + b.desc.drag * dt);
      const float keepAngular = 1.0f / (1.0f + b.desc.angularDrag * dt);
      rb->setLinearVelocity(rb->getLinearVelocity() * keep);
      rb->setAngularVelocity(rb->getAngularVelocity() * keepAngular);
      // After drag, before gravity and the solver: the speed with which the body enters the step.
      b.preLinear = rb->getLinearVelocity();
      b.preAngular = rb->getAngularVelocity();
      if (b.triggersAdded) b.triggers->setWorldTransform(rb->getWorldTransform());
    } else if (b.triggersAdded) {
      // Bullet moves a kinematic body to its target at the start of the step, so its triggers go
      // straight there.
      b.triggers->setWorldTransform(b.desc.type == BodyType::Kinematic ? b.motion->pose() : rb->getWorldTransform());
    }
  }
  // Zero substeps makes Bullet take a single step of dt, with no time carried over to the next
  // call.
  w.world.stepSimulation(dt, 0, dt);
  w.CollectContacts();
}

const std::vector<ContactEvent>& PhysicsWorld::Contacts() const { return impl_->events; }

int PhysicsWorld::BodyCount() const {
  int n = 0;
  // Leaves out trigger companions, which CollisionObjectCount does include.
  for (const auto& b : impl_->bodies) n += b.alive && b.added ? 1 : 0;
  return n;
}

}  // namespace engine
