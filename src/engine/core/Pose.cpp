/*
 * Composes poses by recursing up through the parents, and inverts that composition to turn a
 * wanted world pose into an object's local fields.
 */
#include "engine/core/Pose.h"

#include "engine/core/Object.h"

namespace engine {

Pose WorldPose(const Object& object) {
  Pose local{object.position, Quat::Euler(object.rotation), object.scale};
  const Object* parent = object.parent();
  if (!parent) return local;
  const Pose up = WorldPose(*parent);
  return {up.ToWorld(local.position),
          up.rotation * local.rotation,
          {up.scale.x * local.scale.x, up.scale.y * local.scale.y, up.scale.z * local.scale.z}};
}

void SetWorldPose(Object& object, Vec3 position, Quat rotation) {
  const Object* parent = object.parent();
  if (!parent) {
    object.position = position;
    object.rotation = rotation.ToEuler();
    return;
  }
  const Pose up = WorldPose(*parent);
  // Undoes ToWorld in reverse order: the parent's translation first, then its rotation, then its
  // scale.
  const Vec3 turned = up.rotation.Inverse().Rotate(position - up.position);
  // A parent scaled to 0 on an axis gives a local 0 there, not an infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  object.position = {div(turned.x, up.scale.x), div(turned.y, up.scale.y), div(turned.z, up.scale.z)};
  object.rotation = (up.rotation.Inverse() * rotation).ToEuler();
}

}  // namespace engine
