#pragma once
#include "engine/core/Math.h"
#include "engine/core/Quat.h"

namespace engine {

class Object;

// Where an object stands in 3D: its transform composed up the tree with full rotations. For a
// tree turned only about z it agrees with Object::WorldPosition.
struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};

  Vec3 ToWorld(Vec3 local) const {
    return position + rotation.Rotate({local.x * scale.x, local.y * scale.y, local.z * scale.z});
  }
  Vec3 Forward() const { return rotation.Rotate({0, 0, 1}); }
  Vec3 Right() const { return rotation.Rotate({1, 0, 0}); }
  Vec3 Up() const { return rotation.Rotate({0, 1, 0}); }
};

Pose WorldPose(const Object& object);
// The world pose of an object whose parent's world pose is `parent`.
Pose WorldPoseUnder(const Pose& parent, const Object& object);
// Places the object so that its world pose is `position` turned by `rotation` (scale unchanged).
void SetWorldPose(Object& object, Vec3 position, Quat rotation);
// The same, its parent's world pose given (an object without a parent ignores it).
void SetWorldPose(Object& object, Vec3 position, Quat rotation, const Pose& parent);

}  // namespace engine
