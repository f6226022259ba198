/*
 * Composes local transforms up the parent chain into a world pose, and inverts one parent step to
 * turn a wanted world pose back into an object's local fields.
 */
#include "engine/core/Pose.h"

#include "engine/core/Object.h"

namespace engine {

Pose WorldPose(const Object& object) {
  const Object* parent = object.parent();
  if (!parent) return {object.position, Quat::Euler(object.rotation), object.scale};
  return WorldPoseUnder(WorldPose(*parent), object);
}

Pose WorldPoseUnder(const Pose& up, const Object& object) {
  const Pose local{object.position, Quat::Euler(object.rotation), object.scale};
  return {up.ToWorld(local.position),
          up.rotation * local.rotation,
          {up.scale.x * local.scale.x, up.scale.y * local.scale.y, up.scale.z * local.scale.z}};
}

void SetWorldPose(Object& object, Vec3 position, Quat rotation) {
  const Object* parent = object.parent();
  SetWorldPose(object, position, rotation, parent ? WorldPose(*parent) : Pose{});
}

void SetWorldPose(Object& object, Vec3 position, Quat rotation, const Pose& up) {
  if (!object.parent()) {
    object.position = position;
    object.rotation = rotation.ToEuler();
    return;
  }
  // Undoes ToWorld in reverse order: with an unturned parent at x 10 and scale 2, world x 16 gives
  // local x 3.
  const Vec3 turned = up.rotation.Inverse().Rotate(position - up.position);
  // An axis flattened to scale zero cannot be inverted, so its local coordinate becomes 0 instead
  // of infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  object.position = {div(turned.x, up.scale.x), div(turned.y, up.scale.y), div(turned.z, up.scale.z)};
  object.rotation = (up.rotation.Inverse() * rotation).ToEuler();
}

}  // namespace engine
