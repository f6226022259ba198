#pragma once
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Object;
class RigidBody;

// A half-line from `origin` along `direction` (any length; casts normalise it).
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

struct RaycastHit {
  Object* object = nullptr;  // the hit collider's object
  Collider* collider = nullptr;
  RigidBody* body = nullptr;  // the body that collider belongs to; null for a fixed collider
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

inline constexpr float kUnlimitedRay = std::numeric_limits<float>::infinity();

}  // namespace engine
