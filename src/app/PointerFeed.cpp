/*
 * Passes mouse presses and releases on to the input, holding back a release that follows a press
 * in the same frame. BeginFrame has to run before the frame's Down and Up calls: it resets the
 * press flag and then delivers the held release, after input.BeginFrame, so that it counts for the
 * new frame.
 */
#include "app/PointerFeed.h"

#include "engine/input/Input.h"

namespace app {

void PointerFeed::BeginFrame(engine::Input& input) {
  input.BeginFrame();
  _pressedThisFrame = false;
  if (_pendingUp) {
    input.PointerUp(*_pendingUp);
    _pendingUp.reset();
  }
}

void PointerFeed::Down(engine::Input& input, engine::Vec2 at) {
  input.PointerDown(at);
  _pressedThisFrame = true;
}

void PointerFeed::Up(engine::Input& input, engine::Vec2 at) {
  if (_pressedThisFrame)
    _pendingUp = at;
  else
    input.PointerUp(at);
}

}  // namespace app
