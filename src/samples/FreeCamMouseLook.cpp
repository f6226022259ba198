/*
 * Turns pointer movement between frames into yaw and pitch, kept here and written to the object's
 * rotation.
 */
#include "samples/FreeCamMouseLook.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"

void FreeCamMouseLook::OnBecomeLive() {
  // Starts from the angles the object already has, so the first drag does not jump.
  _pitch = object().rotation.x;
  _yaw = object().rotation.y;
}

void FreeCamMouseLook::OnFrame() {
  const engine::Input& input = world().input();
  const engine::Vec2 at = input.pointerPosition();
  // The frame of the press only records the position, since a finger may land far from the last
  // one.
  if (active && input.pointerHeld() && !input.pointerDown()) {
    const engine::Vec2 moved = at - _last;
    _yaw += moved.x * sensitivity;
    // Dragging up tilts the view up: a negative turn about the right axis lifts the forward axis.
    _pitch = std::clamp(_pitch - moved.y * sensitivity, -maxPitch, maxPitch);
    object().rotation = {_pitch, _yaw, 0};
  }
  // Updated even while inactive, so switching back on causes no jump.
  _last = at;
}

void FreeCamMouseLook::Describe(engine::Describer<FreeCamMouseLook>& d) {
  d.Field("active", &FreeCamMouseLook::active)
      .Field("sensitivity", &FreeCamMouseLook::sensitivity)
      .Field("maxPitch", &FreeCamMouseLook::maxPitch);
}
