#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

// A gem on the course: anything that enters its trigger bursts it into a copy of
// `pickupEffect` (a hidden template holding a particle system) at its place.
class DownhillGem : public engine::Component {
 public:
  engine::Object* pickupEffect = nullptr;

  void OnTriggerEnter(engine::Object& other) override;

  static void Describe(engine::Describer<DownhillGem>& d);
};
