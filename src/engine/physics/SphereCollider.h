/*
 * Describes itself to the sink as one sphere, passing its centre and radius unchanged.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius = 0;  // above zero

  void AddShapes(ShapeSink& sink) const override { sink.Sphere(center, radius); }
  static void Describe(Describer<SphereCollider>& d);
};

}  // namespace engine
