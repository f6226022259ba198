#pragma once
// Bullet stays behind this header: only the physics folder's own .cpp files include it.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Pose.h"
#include "engine/core/Quat.h"

namespace engine {

class Collider;
class Object;
class RigidBody;

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// One object in the simulation: a moving body with the colliders of its subtree, a fixed
// collider, or a trigger (which follows its object, or the body it belongs to).
struct PhysicsBody {
  Object* owner = nullptr;
  RigidBody* rigid = nullptr;  // the moving body, null when fixed
  bool trigger = false;
  bool stale = false;                // one of its parts left: rebuilt (or dropped) at the next sync, never reused
  std::vector<Collider*> colliders;  // as they joined
  std::vector<Collider*> childOf;    // the collider of each child shape of `shape`
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btDefaultMotionState> motion;  // kinematic bodies: Bullet reads their moves
  std::unique_ptr<btRigidBody> body;
  // Where the last step left the object; a different place means the game moved it.
  Vec3 placedAt;
  Quat turnedTo;
  Vec3 scaledAs;  // the owner's world scale (sizes only) its shapes were made for
  // The owner's world pose and its parent's as last worked out, and what from: each object from
  // the owner up to the root with its local place, turn and scale. While they hold bit for bit,
  // so do the poses.
  struct Level {
    const Object* object;
    Vec3 position, rotation, scale;
  };
  std::vector<Level> poseFrom;
  Pose pose;
  Pose parentPose;
  btTransform wroteBack = btTransform::getIdentity();  // a moving body's place last written to its object
  // A fixed collider or trigger of its own whose object was hidden: kept in the simulation,
  // colliding with nothing and hit by no ray, until it is shown again (see PhysicsWorld::Park).
  bool parked = false;
  int parkedGroup = 0, parkedMask = 0;  // its collision filter before

  Collider* ColliderAt(int childIndex) const {
    if (childIndex < 0 || childIndex >= static_cast<int>(childOf.size())) return childOf.empty() ? nullptr : childOf[0];
    return childOf[static_cast<size_t>(childIndex)];
  }
};

}  // namespace engine
