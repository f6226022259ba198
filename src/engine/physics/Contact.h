#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Object;
class RigidBody;

// One point where two colliders touch, seen from the side that receives the contact: `normal`
// points from the other collider towards this one.
struct ContactPoint {
  Vec3 point;
  Vec3 normal;
  float separation = 0;  // negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Two colliders touching, as the hooks OnContactBegin / Stay / End see it. Each pair of colliders
// is its own contact, so a body touching the ground with two of its colliders gets two.
struct Contact {
  Object* other = nullptr;         // the other collider's object
  RigidBody* otherBody = nullptr;  // the body the other collider belongs to; null when fixed
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  std::vector<ContactPoint> points;  // empty when the contact ends
};

}  // namespace engine
