#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with round ends; `height` is the whole length, ends included, along its local y
// (turned by `rotation`, in degrees, to lie along x or z).
class CapsuleCollider final : public Collider {
 public:
  float radius = 0;
  float height = 0;  // at least twice the radius
  Vec3 rotation;

  void AddShapes(ShapeSink& sink) const override { sink.Capsule(center, Quat::Euler(rotation), radius, height); }
  static void Describe(Describer<CapsuleCollider>& d);
};

}  // namespace engine
