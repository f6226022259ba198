#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

// Turns its camera by dragging the pointer while `active`: across turns about the vertical,
// up and down tilts (never past `maxPitch` degrees). A panel over the view switches it off
// while it is open and back on when it closes.
class FreeCamMouseLook : public engine::Component {
 public:
  bool active = true;
  float sensitivity = 0.15f;  // degrees per canvas unit dragged
  float maxPitch = 80;

  void OnBecomeLive() override;
  void OnFrame() override;
  static void Describe(engine::Describer<FreeCamMouseLook>& d);

 private:
  float _yaw = 0, _pitch = 0;
  engine::Vec2 _last;
};
