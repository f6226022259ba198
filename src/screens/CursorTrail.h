#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

// A trail that follows a held finger: `clickDuration` after a press a copy of `trailObj` is
// made, it follows the pointer until the release, and goes with the release.
class CursorTrail : public engine::Component {
 public:
  float clickDuration = 0.01f;
  float distanceFromCamera = 5;  // the depth of the trail in front of the camera
  engine::Camera* thisCamera = nullptr;
  engine::Object* trailObj = nullptr;

  // Places the live trail where the camera sees the canvas point `screen`.
  void MoveTrailToCursor(engine::Vec2 screen);

  bool trailing() const { return _on; }
  engine::Object* trail() const { return _obj; }

  void OnFrame() override;
  static void Describe(engine::Describer<CursorTrail>& d);

 private:
  engine::Vec3 _mousePositionCurrent;  // declared; not used
  engine::Object* _obj = nullptr;
  bool _on = false;
  float _totalDownTime = 0;
  bool _clicking = false;
};
