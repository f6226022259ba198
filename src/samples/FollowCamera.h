#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

// Keeps `target` in view: the camera's object eases towards the target's place plus `offset`
// (reaching most of the way in 1 / `sharpness` seconds), after the target moved in the frame. A
// target that jumps farther than `snapDistance` (put back on the course) is met at once.
class FollowCamera : public engine::Component {
 public:
  engine::Object* target = nullptr;
  engine::Vec3 offset{0, 2, -30};
  float sharpness = 4;
  float snapDistance = 20;

  void OnFirstFrame() override;
  void OnLateFrame() override;
  static void Describe(engine::Describer<FollowCamera>& d);

 protected:
  // Where the camera's object goes: the target's place plus `offset`.
  virtual engine::Vec3 Wanted() const;
};
