/*
 * Each frame takes the pointer through press, hold and release: a press arms `_clicking`, a long
 * enough hold makes the copy and sets `_on`, and a release destroys the copy and clears everything
 * for the next press.
 */
#include "screens/CursorTrail.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasSpace.h"
#include "engine/render/SceneWalk.h"

void CursorTrail::OnFrame() {
  const engine::Input& input = world().input();
  if (input.pointerDown()) _clicking = true;
  if (_clicking && input.pointerHeld()) {
    _totalDownTime += static_cast<float>(world().time().deltaTime);
    if (_totalDownTime >= clickDuration && trailObj) {
      _obj = &world().Instantiate(*trailObj, world().root());
      _obj->position = trailObj->WorldPosition();
      _obj->SetActive(true);
      _on = true;
      // Disarmed once the copy exists, or every further frame of the same hold would make another
      // one.
      _clicking = false;
    }
  }
  // Handled before the move below, so that a trail destroyed in this frame isn't moved any more.
  if (input.pointerUp()) {
    _on = _clicking = false;
    _totalDownTime = 0;
    if (_obj) world().Destroy(*_obj);
    _obj = nullptr;
  }
  if (_on) MoveTrailToCursor(input.pointerPosition());
}

void CursorTrail::MoveTrailToCursor(engine::Vec2 screen) {
  if (!_obj) return;
  // With a camera assigned, the view is centred on that camera's own place; otherwise the view the
  // world is shown in serves.
  const engine::View view = thisCamera
                                ? engine::View::Of(thisCamera,
                                                   [&] {
                                                     const engine::Vec3 at = thisCamera->object().WorldPosition();
                                                     return engine::Vec2{at.x, at.y};
                                                   }())
                                : engine::ShownView(world().root());
  const engine::Vec2 at = view.ToWorld(screen, engine::SpaceOf(*_obj).screenSpace);
  // The depth is set as the world z itself, not added to the camera's.
  _obj->SetWorldPosition({at.x, at.y, distanceFromCamera});
}

void CursorTrail::Describe(engine::Describer<CursorTrail>& d) {
  d.Field("clickDuration", &CursorTrail::clickDuration)
      .Field("distanceFromCamera", &CursorTrail::distanceFromCamera)
      .Field("thisCamera", &CursorTrail::thisCamera)
      .Field("trailObj", &CursorTrail::trailObj);
}
