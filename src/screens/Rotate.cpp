/*
 * Scales the rates by the frame's duration, so that the speed doesn't depend on the frame rate: 90
 * about z over 0.02 s adds 1.8.
 */
#include "screens/Rotate.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

void Rotate::OnFrame() {
  const auto dt = static_cast<float>(world().time().deltaTime);
  engine::Vec3& r = object().rotation;
  r = {r.x + rotation.x * dt, r.y + rotation.y * dt, r.z + rotation.z * dt};
}

void Rotate::Describe(engine::Describer<Rotate>& d) { d.Field("rotation", &Rotate::rotation); }
