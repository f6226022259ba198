#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

constexpr float kLongestRay = 1e5f;  // Bullet needs an end point; farther than any scene reaches

btTransform TransformOf(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }

bool Moving(const PhysicsBody& b) { return b.rigid && !b.rigid->isKinematic && !b.trigger; }
// Moved by its object each step, with the velocity of that move.
bool Kinematic(const PhysicsBody& b) { return b.trigger || (b.rigid && b.rigid->isKinematic); }
// A kinematic body that pushes: Bullet works out the velocity of its every move, which only a
// body that collides needs. A trigger is placed straight instead, like a fixed collider.
bool Pusher(const PhysicsBody& b) { return Kinematic(b) && !b.trigger; }

bool Present(const Collider* c) { return !c->isDestroyed() && c->object().activeInHierarchy(); }

// Drops the sign of a mirroring scale, since shape sizes must not be negative.
Vec3 SizeOf(Vec3 scale) { return {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}; }

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Works the world pose of the body's owner out again (its parent's on the way) under `parent`,
// the parent's world pose, and notes what from.
void RememberPose(PhysicsBody& b, const Pose& parent) {
  b.parentPose = parent;
  b.pose = b.owner->parent() ? WorldPoseUnder(parent, *b.owner) : WorldPose(*b.owner);
  b.poseFrom.clear();
  for (const Object* at = b.owner; at; at = at->parent())
    b.poseFrom.push_back({at, at->position, at->rotation, at->scale});
}

const Object* Up(const Object* object, size_t levels) {
  for (; object && levels > 0; --levels) object = object->parent();
  return object;
}

// Whether the objects from `level` above the owner (0: the owner itself) up to the root stand as
// when the body's poses were worked out.
bool PoseHolds(const PhysicsBody& b, size_t level = 0) {
  for (const Object* at = Up(b.owner, level); at; at = at->parent(), ++level) {
    if (level >= b.poseFrom.size()) return false;
    const PhysicsBody::Level& was = b.poseFrom[level];
    if (was.object != at || !SameBits(was.position, at->position) || !SameBits(was.rotation, at->rotation) ||
        !SameBits(was.scale, at->scale))
      return false;
  }
  return level == b.poseFrom.size();
}

// The world pose of the owner's parent (identity for the root), from what was noted while it holds.
Pose ParentPose(const PhysicsBody& b) {
  if (PoseHolds(b, 1)) return b.parentPose;
  const Object* parent = b.owner->parent();
  return parent ? WorldPose(*parent) : Pose{};
}

// The world pose of the body's owner, worked out again only when it or an object above it moved.
const Pose& OwnerPose(PhysicsBody& b) {
  if (!PoseHolds(b)) RememberPose(b, ParentPose(b));
  return b.pose;
}

// Adds each shape of a collider to a body's compound, placed relative to the body's object; or,
// refitting, sizes and places again the shapes it added before (spheres only: `refitted` tells).
class CompoundSink final : public ShapeSink {
 public:
  // Places the collider's object in the owner's frame with only the owner's position and rotation
  // undone. The body carries no scale, so offsets stay in world lengths and the collider's own
  // world scale goes into each shape. An unturned owner at (10, 0, 0) and a collider object at
  // (12, 0, 0) give the offset (2, 0, 0).
  CompoundSink(PhysicsBody& body, const Pose& ownerPose, const Collider& collider, bool refit = false)
      : _body(body), _collider(collider), _refit(refit) {
    const Pose at = WorldPose(collider.object());
    const Quat back = ownerPose.rotation.Inverse();
    _position = back.Rotate(at.position - ownerPose.position);
    _rotation = back * at.rotation;
    _scale = SizeOf(at.scale);
  }

  bool refitted() const { return _refitted; }

  void Box(Vec3 center, Quat rotation, Vec3 size) override {
    // One box is enough to make the refit of the whole collider fail, so that it is built anew.
    if (_refit) {
      _refitted = false;
      return;
    }
    // Bullet takes half edges: an edge of 2 at scale 3 gives 3.
    const btVector3 half(size.x * _scale.x / 2, size.y * _scale.y / 2, size.z * _scale.z / 2);
    Add(std::make_unique<btBoxShape>(half), center, rotation);
  }
  void Sphere(Vec3 center, float radius) override {
    // A ball stays round under an uneven scale by taking the largest axis: radius 0.5 at scale (1,
    // 2, 1) becomes 1.
    const float r = radius * std::max({_scale.x, _scale.y, _scale.z});
    if (!_refit) return Add(std::make_unique<btSphereShape>(r), center, {});
    // Shapes are matched to children by count alone, so AddShapes must give them in the same order
    // as when the body was built. A missing child or one of another type fails the refit for good.
    const int child = _next++;
    if (!_refitted || child >= _body.shape->getNumChildShapes() ||
        _body.shape->getChildShape(child)->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
      _refitted = false;
      return;
    }
    static_cast<btSphereShape*>(_body.shape->getChildShape(child))->setUnscaledRadius(r);
    // The offset from the object grows with the scale too, so a new radius alone would leave the
    // ball in its old place.
    _body.shape->updateChildTransform(child, Local(center, {}));
  }
  void Capsule(Vec3 center, Quat rotation, float radius, float height) override {
    if (_refit) {
      _refitted = false;
      return;
    }
    const float r = radius * std::max(_scale.x, _scale.z);
    // Bullet measures a capsule between the centres of its round ends, so both radii come off:
    // height 3 with radius 0.5 gives 2. An uneven scale can take this below zero (height 2, radius
    // 0.5, scale (3, 1, 1) gives -1), and the capsule then becomes a ball.
    const float h = std::max(0.0f, height * _scale.y - 2 * r);
    Add(std::make_unique<btCapsuleShape>(r, h), center, rotation);
  }

 private:
  btTransform Local(Vec3 center, Quat rotation) const {
    // The offset is scaled along the collider object's own axes, so this must come before its
    // rotation is applied.
    const Vec3 offset{center.x * _scale.x, center.y * _scale.y, center.z * _scale.z};
    return btTransform(ToBullet(_rotation * rotation), ToBullet(_position + _rotation.Rotate(offset)));
  }
  // The compound keeps only a bare pointer, so `parts` owns the shape. `childOf` grows in step
  // with the compound's children, which is what lets ColliderAt turn a child index into a
  // collider.
  void Add(std::unique_ptr<btCollisionShape> shape, Vec3 center, Quat rotation) {
    _body.shape->addChildShape(Local(center, rotation), shape.get());
    _body.parts.push_back(std::move(shape));
    _body.childOf.push_back(const_cast<Collider*>(&_collider));
  }

  PhysicsBody& _body;
  const Collider& _collider;
  const bool _refit;
  bool _refitted = true;
  int _next = 0;  // the child shape refitted next
  Vec3 _position;
  Quat _rotation;
  Vec3 _scale;
};

// Two colliders touching after a step.
struct Touch {
  Collider* a;
  Collider* b;
  PhysicsBody* bodyA;
  PhysicsBody* bodyB;
  std::vector<ContactPoint> points;  // seen from a
  bool trigger() const { return a->isTrigger || b->isTrigger; }
};

enum class Phase { Begin, Stay, End };

// The closest hit, skipping triggers unless asked, and which child shape of a body it was.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, bool triggers)
      : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
  // Parked bodies have an empty filter, so the base test already turns them down; triggers are
  // told by the flag Build gives them.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Bullet passes a compound's child index in the triangle index. It reports a hit only when it
    // is no farther than the closest so far, so the last child stored here belongs to the final
    // hit.
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  bool hitTriggers;
  int child = -1;
};

}  // namespace

struct PhysicsWorld::Impl {
  // Declared in the order they depend on one another: members are destroyed in reverse, so the
  // dynamics world goes before the parts it points to.
  btDefaultCollisionConfiguration config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  Vec3 gravity{0, -9.81f, 0};

  std::vector<Collider*> colliders;  // present, in the order they joined
  std::vector<RigidBody*> rigids;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<Touch> touching;  // after the last step
  // Set when the lists above may no longer match `bodies`; Sync does nothing while it is false.
  bool dirty = false;

  Impl() { Fresh(); }
  // `bodies` would be freed before the dynamics world, so they are taken out of it first.
  ~Impl() { Clear(); }

  // Swaps in an empty simulation with the same gravity. The old world is let go before the parts
  // it uses, and the lists of colliders and rigid bodies stay, so that Sync can build from them.
  void Fresh() {
    Clear();
    dynamics.reset();
    solver.reset();
    broadphase.reset();
    dispatcher = std::make_unique<btCollisionDispatcher>(&config);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), &config);
    dynamics->setGravity(ToBullet(gravity));
  }

  void Clear() {
    for (auto& b : bodies) Unlink(*b);
    bodies.clear();
    touching.clear();
  }

  // Takes the body out of the simulation before it is freed and clears the pointers back to it.
  // `rigid` and `colliders` are followed here, so parts that left must already be gone from the
  // record, as the Remove methods see to.
  void Unlink(PhysicsBody& b) {
    if (dynamics && b.body) dynamics->removeRigidBody(b.body.get());
    if (b.rigid && b.rigid->_body == &b) b.rigid->_body = nullptr;
    for (Collider* c : b.colliders)
      if (c->_body == b.rigid) c->_body = nullptr;
  }

  // A collider that leaves gets no OnContactEnd: its touches are gone before the next report looks
  // for ended ones.
  void Forget(const Collider* c) {
    std::erase_if(touching, [c](const Touch& t) { return t.a == c || t.b == c; });
  }

  // What the present colliders and bodies should make, in a fixed order: each body (with the
  // colliders below it), then each fixed object, each trigger on its own.
  struct Want {
    Object* owner;
    RigidBody* rigid;
    bool trigger;
    std::vector<Collider*> colliders;
  };

  std::vector<Want> Wanted() const {
    std::vector<Want> wants;
    std::unordered_map<const Object*, RigidBody*> bodyOn;
    for (RigidBody* rb : rigids) {
      // The first RigidBody of an object takes the colliders; a second one on the same object
      // still gets a body, but an empty one.
      bodyOn.emplace(&rb->object(), rb);
      wants.push_back({&rb->object(), rb, false, {}});
    }
    auto bodyAbove = [&](const Object& object) -> RigidBody* {
      // The walk starts at the object itself, so a RigidBody there wins over one higher up.
      for (const Object* at = &object; at; at = at->parent())
        if (auto it = bodyOn.find(at); it != bodyOn.end()) return it->second;
      return nullptr;
    };
    for (Collider* c : colliders) {
      RigidBody* rb = bodyAbove(c->object());
      if (c->isTrigger) {
        wants.push_back({&c->object(), rb, true, {c}});
        continue;
      }
      const Object* owner = rb ? &rb->object() : &c->object();
      auto it = std::find_if(wants.begin(), wants.end(),
                             [&](const Want& w) { return w.owner == owner && !w.trigger && w.rigid == rb; });
      // Only a fixed collider can find no entry, as each RigidBody had its own made above. Further
      // fixed colliders on the same object then join this entry and share one body.
      if (it == wants.end()) {
        wants.push_back({&c->object(), nullptr, false, {c}});
      } else {
        it->colliders.push_back(c);
      }
    }
    return wants;
  }

  void Sync() {
    if (!dirty) return;
    dirty = false;
    const std::vector<Want> wants = Wanted();
    auto sameAs = [&](const Want& want) {
      // `b` may be null, because matched bodies are moved out of the list while the loop below
      // runs. Colliders are compared in order, so the same ones joined in another order make a new
      // body.
      return std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) {
        return b && !b->stale && !b->parked && b->owner == want.owner && b->rigid == want.rigid &&
               b->trigger == want.trigger && b->colliders == want.colliders;
      });
    };
    // Nothing stays (a scene went): the next one starts from a clean slate, so that it plays the
    // same every time.
    auto stays = [&](const Want& want) {
      return std::any_of(bodies.begin(), bodies.end(),
                         [&](const auto& b) { return !b->stale && !b->parked && b->owner == want.owner; });
    };
    // Starting fresh would free the parked bodies as well, so a single one waiting keeps the
    // present simulation.
    const bool anyParked =
        std::any_of(bodies.begin(), bodies.end(), [](const auto& b) { return !b->stale && b->parked; });
    if (!bodies.empty() && !anyParked && std::none_of(wants.begin(), wants.end(), stays)) Fresh();
    std::vector<std::unique_ptr<PhysicsBody>> kept;
    for (const Want& want : wants) {
      if (auto same = sameAs(want); same != bodies.end()) {
        kept.push_back(std::move(*same));
        continue;
      }
      Vec3 velocity, spin;
      if (want.rigid && !want.trigger)
        if (PhysicsBody* old = want.rigid->_body) {
          // A moving body made again goes on at its old speed. The old one can still be read here
          // because it is unlinked only after this loop.
          velocity = FromBullet(old->body->getLinearVelocity());
          spin = FromBullet(old->body->getAngularVelocity());
        }
      kept.push_back(Build(want, velocity, spin));
    }
    // A parked body waits on, after those in play.
    for (auto& b : bodies)
      if (b && !b->stale && b->parked) kept.push_back(std::move(b));
    // What is left is unwanted or stale. It must leave the simulation before the list that owns it
    // is replaced.
    for (auto& gone : bodies)
      if (gone) Unlink(*gone);
    bodies = std::move(kept);
    // Touches go on with the bodies their colliders are part of now: a body made again (no longer
    // kinematic) does not begin its contacts anew.
    std::unordered_map<const Collider*, PhysicsBody*> partOf;
    for (auto& b : bodies)
      for (Collider* c : b->colliders) partOf[c] = b.get();
    std::erase_if(touching, [&](Touch& t) {
      auto a = partOf.find(t.a), b = partOf.find(t.b);
      if (a == partOf.end() || b == partOf.end()) return true;
      t.bodyA = a->second;
      t.bodyB = b->second;
      return false;
    });
    // Comes after the unlinking, which would otherwise clear these pointers again. A trigger does
    // not become its RigidBody's `_body`, as that place is for the solid body.
    for (auto& b : bodies) {
      if (b->rigid && !b->trigger) b->rigid->_body = b.get();
      for (Collider* c : b->colliders) c->_body = b->rigid;
    }
  }

  std::unique_ptr<PhysicsBody> Build(const Want& want, Vec3 velocity, Vec3 spin) {
    auto b = std::make_unique<PhysicsBody>();
    b->owner = want.owner;
    b->rigid = want.rigid;
    b->trigger = want.trigger;
    b->colliders = want.colliders;
    b->shape = std::make_unique<btCompoundShape>(false);
    const Pose pose = WorldPose(*b->owner);
    for (Collider* c : b->colliders) {
      CompoundSink sink(*b, pose, *c);
      c->AddShapes(sink);
    }
    const bool moving = Moving(*b);
    const float mass = moving ? b->rigid->mass : 0;
    btVector3 inertia(0, 0, 0);
    if (moving) {
      if (b->shape->getNumChildShapes() > 0)
        b->shape->calculateLocalInertia(mass, inertia);
      else
        inertia = btVector3(mass, mass, mass) * 0.4f;  // a body with no collider turns like a ball
    }
    const btTransform start = TransformOf(pose);
    if (Pusher(*b)) b->motion = std::make_unique<btDefaultMotionState>(start);
    btRigidBody::btRigidBodyConstructionInfo info(mass, b->motion.get(), b->shape.get(), inertia);
    info.m_startWorldTransform = start;
    if (b->rigid) {
      info.m_friction = b->rigid->friction;
      info.m_restitution = b->rigid->bounciness;
      info.m_linearDamping = std::clamp(b->rigid->drag, 0.0f, 1.0f);
      info.m_angularDamping = std::clamp(b->rigid->angularDrag, 0.0f, 1.0f);
    }
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    int flags = b->body->getCollisionFlags();
    // Awake for good, a trigger too: it notices a body at rest coming to lie in it.
    if (Kinematic(*b)) b->body->setActivationState(DISABLE_DEACTIVATION);
    if (Pusher(*b)) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->body->setCollisionFlags(flags);
    if (moving && !b->rigid->useGravity) b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    dynamics->addRigidBody(b->body.get());
    if (moving) {
      b->body->setLinearFactor(ToBullet(b->rigid->linearFactor));
      b->body->setAngularFactor(ToBullet(b->rigid->angularFactor));
      b->body->setLinearVelocity(ToBullet(velocity));
      b->body->setAngularVelocity(ToBullet(spin));
    }
    b->placedAt = pose.position;
    b->turnedTo = pose.rotation;
    b->scaledAs = SizeOf(pose.scale);
    return b;
  }

  // The body `collider` has alone, fixed or a trigger, which Park can keep.
  PhysicsBody* OwnBody(const Collider& collider) const {
    // A body shared by two colliders does not count, since parking it would take the other one out
    // too.
    for (auto& b : bodies)
      if (!b->stale && !b->rigid && b->colliders.size() == 1 && b->colliders[0] == &collider) return b.get();
    return nullptr;
  }

  void Park(PhysicsBody& b) {
    btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    b.parked = true;
    b.parkedGroup = proxy->m_collisionFilterGroup;
    b.parkedMask = proxy->m_collisionFilterMask;
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
    // The filter is read when a pair is formed, so pairs formed earlier would go on colliding if
    // they were left in the cache.
    dynamics->getBroadphase()->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(proxy,
                                                                                                dispatcher.get());
  }

  // Takes back the parked body of `collider`, resized to its object's scale now; false when it
  // has none, or the body cannot serve as it is (a body above it now, a shape not refitted),
  // which then goes at the next sync.
  bool Unpark(Collider& collider) {
    PhysicsBody* b = OwnBody(collider);
    if (!b || !b->parked) return false;
    // A RigidBody above the object now claims the collider, so a fixed body of its own no longer
    // fits.
    const bool underBody = std::any_of(rigids.begin(), rigids.end(),
                                       [&](const RigidBody* rb) { return collider.object().IsInside(rb->object()); });
    const Pose pose = WorldPose(*b->owner);
    if (!underBody && SizeOf(pose.scale) != b->scaledAs) {
      // `scaledAs` changes only when the refit worked, so the test below catches a failed one as
      // well. A ball of radius 0.5 whose object went from scale 1 to 2 is kept with radius 1,
      // while a box is built anew.
      CompoundSink sink(*b, pose, collider, true);
      collider.AddShapes(sink);
      if (sink.refitted()) {
        b->shape->recalculateLocalAabb();
        b->scaledAs = SizeOf(pose.scale);
      }
    }
    if (underBody || SizeOf(pose.scale) != b->scaledAs) {
      b->stale = true;
      return false;
    }
    btBroadphaseProxy* proxy = b->body->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = b->parkedGroup;
    proxy->m_collisionFilterMask = b->parkedMask;
    // The body may still stand where it was hidden; `placedAt` is left alone, so FollowObjects
    // sees the difference and moves it.
    b->parked = false;
    return true;
  }

  // The game moved or turned an object since the last step: its body goes there.
  void FollowObjects() {
    for (auto& b : bodies) {
      if (b->parked) continue;
      const Pose& pose = OwnerPose(*b);
      const Quat& q = pose.rotation;
      const Quat& was = b->turnedTo;
      if (pose.position == b->placedAt && q.x == was.x && q.y == was.y && q.z == was.z && q.w == was.w) continue;
      const btTransform to = TransformOf(pose);
      if (b->motion) {
        b->motion->setWorldTransform(to);
      } else {
        b->body->setWorldTransform(to);
        b->body->setInterpolationWorldTransform(to);
        b->body->activate(true);
        // A trigger's bounds follow in the step or the ray cast, as a pusher's do.
        if (!Moving(*b) && !b->trigger) dynamics->updateSingleAabb(b->body.get());
      }
      b->placedAt = pose.position;
      b->turnedTo = pose.rotation;
    }
  }

  void WriteBack() {
    for (auto& b : bodies) {
      if (!Moving(*b)) continue;
      const btTransform& t = b->body->getWorldTransform();
      // A body at rest, its object where it left it: writing it back would change nothing.
      if (SameBits(t, b->wroteBack) && PoseHolds(*b)) continue;
      b->wroteBack = t;
      const Pose up = ParentPose(*b);
      SetWorldPose(*b->owner, FromBullet(t.getOrigin()), FromBullet(t.getRotation()), up);
      // What the object now reads, rounding included: only a move by the game differs from it.
      RememberPose(*b, up);
      b->placedAt = b->pose.position;
      b->turnedTo = b->pose.rotation;
    }
  }

  // The touches after a step into `now`, whose touches (and their points) are reused.
  void Touches(std::vector<Touch>& now) const {
    size_t used = 0;
    auto last = now.begin();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      auto* bodyA = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
      auto* bodyB = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        Collider* a = bodyA->ColliderAt(p.m_index0);
        Collider* b = bodyB->ColliderAt(p.m_index1);
        if (!a || !b) continue;
        // A handful of pairs touch at a time: a search beats an index. A manifold's points
        // mostly belong to the pair of the point before, which is tried first.
        const auto end = now.begin() + static_cast<ptrdiff_t>(used);
        auto it = used > 0 && last->a == a && last->b == b
                      ? last
                      : std::find_if(now.begin(), end, [&](const Touch& t) { return t.a == a && t.b == b; });
        if (it == end) {
          if (used == now.size()) now.emplace_back();
          it = now.begin() + static_cast<ptrdiff_t>(used++);
          it->a = a;
          it->b = b;
          it->bodyA = bodyA;
          it->bodyB = bodyB;
          it->points.clear();
        }
        it->points.push_back(
            {FromBullet(p.getPositionWorldOnA()), FromBullet(p.m_normalWorldOnB), p.getDistance(), a, b});
        last = it;
      }
    }
    now.resize(used);
  }

  // The same pair may come the other way round in the next step; without both orders a lasting
  // contact would end and begin again.
  static bool SamePair(const Touch& x, const Touch& y) {
    return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
  }

  void Deliver(World& world, Phase phase, const Touch& t) {
    if (!Present(t.a) || !Present(t.b)) return;
    if (t.trigger()) {
      if (phase != Phase::Begin) return;
      Tell(
          world, *t.a, [&](Component& c) { c.OnTriggerEnter(t.b->object()); }, "OnTriggerEnter");
      if (Present(t.a) && Present(t.b))
        Tell(
            world, *t.b, [&](Component& c) { c.OnTriggerEnter(t.a->object()); }, "OnTriggerEnter");
      return;
    }
    const char* hook = phase == Phase::Begin  ? "OnContactBegin"
                       : phase == Phase::Stay ? "OnContactStay"
                                              : "OnContactEnd";
    auto call = [phase](const Contact& contact) {
      return [phase, &contact](Component& c) {
        if (phase == Phase::Begin)
          c.OnContactBegin(contact);
        else if (phase == Phase::Stay)
          c.OnContactStay(contact);
        else
          c.OnContactEnd(contact);
      };
    };
    // Each side's report is made only when one of its components listens: most of what the car
    // touches is course that does not. Both as they stood before any hook ran.
    RigidBody* const bodyOfA = t.a->attachedBody();
    RigidBody* const bodyOfB = t.b->attachedBody();
    if (Listens(*t.a)) {
      Contact& fromA = _fromA;
      fromA = {&t.b->object(), bodyOfB, t.a, t.b, std::move(fromA.points)};
      fromA.points.clear();
      if (phase != Phase::End) fromA.points.assign(t.points.begin(), t.points.end());
      Tell(world, *t.a, call(fromA), hook);
    }
    if (!Present(t.a) || !Present(t.b) || !Listens(*t.b)) return;
    Contact& fromB = _fromB;
    fromB = {&t.a->object(), bodyOfA, t.b, t.a, std::move(fromB.points)};
    fromB.points.clear();
    if (phase != Phase::End)
      for (const ContactPoint& p : t.points) {
        const Vec3 onB = p.point - p.normal * p.separation;
        fromB.points.push_back({onB, p.normal * -1.0f, p.separation, t.b, t.a});
      }
    Tell(world, *t.b, call(fromB), hook);
  }

  // Whether a component of the collider's object, or of its body's object, has a contact hook.
  static bool Listens(const Collider& collider) {
    auto any = [](const Object& object) {
      return std::any_of(object.components().begin(), object.components().end(),
                         [](const auto& c) { return (c->hooks() & kContactHook) != 0; });
    };
    const RigidBody* body = collider.attachedBody();
    return any(collider.object()) || (body && &body->object() != &collider.object() && any(body->object()));
  }

  // The components of the collider's object, then of its body's object when that is another. Read
  // through the collider, never the simulation's records: a hook may have them rebuilt.
  template <class Hook>
  void Tell(World& world, const Collider& collider, Hook&& hook, const char* what) {
    const RigidBody* body = collider.attachedBody();
    const Object* owner = body ? &body->object() : nullptr;
    TellObject(world, collider.object(), hook, what);
    if (owner && owner != &collider.object()) TellObject(world, *owner, hook, what);
  }

  // The components as they are when the call begins (a hook may add one) that have a contact
  // hook of their own.
  template <class Hook>
  void TellObject(World& world, const Object& object, Hook& hook, const char* what) {
    _listeners.clear();
    for (const auto& c : object.components()) _listeners.push_back(c.get());
    for (Component* c : _listeners)
      if ((c->hooks() & kContactHook) && c->ShouldRun()) world.Guard(c, what, [&] { hook(*c); });
  }

  void Report(World& world) {
    std::swap(_was, touching);
    Touches(touching);
    // Delivered from copies: a hook may hide or destroy what it touched.
    _now = touching;
    for (size_t i = 0; i < _now.size(); ++i)
      Deliver(world, Among(_was, _now[i], i) ? Phase::Stay : Phase::Begin, _now[i]);
    for (size_t i = 0; i < _was.size(); ++i)
      if (!Among(_now, _was[i], i)) Deliver(world, Phase::End, _was[i]);
  }

  // Whether the pair of `t` is in `list`. From step to step the pairs mostly come in the same
  // order, so the one at `likely` is tried first.
  static bool Among(const std::vector<Touch>& list, const Touch& t, size_t likely) {
    if (likely < list.size() && SamePair(list[likely], t)) return true;
    return std::any_of(list.begin(), list.end(), [&](const Touch& w) { return SamePair(w, t); });
  }

  // Kept from step to step, so that reports allocate only when more touch than ever before.
  std::vector<Touch> _was, _now;
  Contact _fromA, _fromB;
  std::vector<Component*> _listeners;
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr can delete Impl only where the type is complete.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return _impl->gravity; }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  // Kept so that Fresh can give it to the next simulation.
  _impl->gravity = gravity;
  _impl->dynamics->setGravity(ToBullet(gravity));
  // Bullet's world passes new gravity only to bodies that are awake; a sleeping one is set and
  // woken here, or it would rest on under the old pull.
  for (auto& b : _impl->bodies)
    if (Moving(*b) && b->rigid->useGravity) {
      b->body->setGravity(ToBullet(gravity));
      b->body->activate(true);
    }
}

// Parked bodies are counted too, as they stay in the list.
size_t PhysicsWorld::bodyCount() {
  Sync();
  return _impl->bodies.size();
}

void PhysicsWorld::Add(Collider& collider) {
  auto& list = _impl->colliders;
  if (std::find(list.begin(), list.end(), &collider) == list.end()) {
    list.push_back(&collider);
    // A parked body taken back already fits the lists, so no sync is asked for.
    if (_impl->Unpark(collider)) return;
  }
  _impl->dirty = true;
}

void PhysicsWorld::Park(Collider& collider) {
  Sync();  // one shown and hidden in the same frame keeps a body too
  // Looked up after the sync, which may have replaced the bodies.
  PhysicsBody* own = _impl->OwnBody(collider);
  if (!own || own->parked) return Remove(collider);
  std::erase(_impl->colliders, &collider);
  _impl->Forget(&collider);
  _impl->Park(*own);
}

// A part that leaves is dropped from its body's records at once: it may be freed before the next
// sync unlinks the body.
void PhysicsWorld::Remove(Collider& collider) {
  std::erase(_impl->colliders, &collider);
  for (auto& b : _impl->bodies) {
    if (std::erase(b->colliders, &collider) == 0) continue;
    // The place is emptied, not erased, so later indices still match the compound's children:
    // taking b from [a, b, c] leaves c at index 2.
    std::replace(b->childOf.begin(), b->childOf.end(), &collider, static_cast<Collider*>(nullptr));
    b->stale = true;
  }
  _impl->Forget(&collider);
  _impl->dirty = true;
}

void PhysicsWorld::Add(RigidBody& body) {
  auto& list = _impl->rigids;
  if (std::find(list.begin(), list.end(), &body) == list.end()) list.push_back(&body);
  _impl->dirty = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
  std::erase(_impl->rigids, &body);
  for (auto& b : _impl->bodies) {
    if (b->rigid != &body) continue;
    // Done before `rigid` is cleared, because Unlink compares against `rigid` and could no longer
    // find these pointers.
    for (Collider* c : b->colliders)
      if (c->_body == &body) c->_body = nullptr;
    b->rigid = nullptr;
    b->stale = true;
  }
  body._body = nullptr;
  _impl->dirty = true;
}

// Has the body, and the triggers below it, made again from the RigidBody's present values; a
// moving one keeps its speed, which Sync reads from the old body.
void PhysicsWorld::Rebuild(RigidBody& body) {
  for (auto& b : _impl->bodies)
    if (b->rigid == &body) b->stale = true;
  _impl->dirty = true;
}

void PhysicsWorld::Sync() { _impl->Sync(); }

void PhysicsWorld::PhysicsStep(World& world) {
  Sync();
  // Fixed bodies never touch one another: with nothing that moves and no touch to end, a step
  // would change nothing (a ray cast carries the fixed ones to their objects itself).
  const bool stirring = std::any_of(_impl->bodies.begin(), _impl->bodies.end(),
                                    [](const auto& b) { return !b->parked && (Moving(*b) || Kinematic(*b)); });
  if (!stirring && _impl->touching.empty()) return;
  _impl->FollowObjects();
  // With no substeps Bullet advances by this length in one piece, instead of saving up time on a
  // clock of its own.
  _impl->dynamics->stepSimulation(static_cast<btScalar>(world.time().fixedDeltaTime), 0);
  // Must come before the report, so that hooks find the objects where the step left them.
  _impl->WriteBack();
  _impl->Report(world);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
  Sync();
  _impl->FollowObjects();
  const float length = ray.direction.Length();
  // The negated tests also turn NaN into no hit.
  if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
  const float reach = std::min(maxDistance, kLongestRay);
  // Brought to length one so that distances are in world units: direction (0, 0, 2) with
  // `maxDistance` 10 ends 10 units away, not 20.
  const Vec3 direction = ray.direction * (1.0f / length);
  const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + direction * reach);
  // Rays are first tested against bounding boxes, which may be out of date for bodies moved since
  // the last step.
  _impl->dynamics->updateAabbs();
  RayCallback found(from, to, hitTriggers);
  _impl->dynamics->rayTest(from, to, found);
  if (!found.hasHit()) return std::nullopt;
  const auto* body = static_cast<const PhysicsBody*>(found.m_collisionObject->getUserPointer());
  RaycastHit hit;
  hit.collider = body->ColliderAt(found.child);
  hit.object = hit.collider ? &hit.collider->object() : body->owner;
  hit.body = body->rigid;
  hit.point = FromBullet(found.m_hitPointWorld);
  hit.normal = FromBullet(found.m_hitNormalWorld);
  // The fraction is of the whole ray: 0.25 with a reach of 10 is 2.5.
  hit.distance = found.m_closestHitFraction * reach;
  return hit;
}

}  // namespace engine
