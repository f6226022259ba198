#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

// Turns its object steadily: `rotation` degrees per second about each axis.
class Rotate : public engine::Component {
 public:
  engine::Vec3 rotation;

  void OnFrame() override;
  static void Describe(engine::Describer<Rotate>& d);
};
