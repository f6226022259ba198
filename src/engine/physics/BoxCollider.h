#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vec3 size;  // edge lengths; every one must be above zero

  void AddShapes(ShapeSink& sink) const override { sink.Box(center, {}, size); }
  static void Describe(Describer<BoxCollider>& d);
};

}  // namespace engine
