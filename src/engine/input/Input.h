#pragma once
#include "engine/core/Math.h"

namespace engine {

// The first touch's phase in this frame, as a touch screen reports it.
enum class TouchPhase { None, Began, Moved, Stationary, Ended };

// What the player did this frame. The front end fills it before the frame (positions in canvas
// units, 1080 x 1920 portrait, y growing upwards); edges (down, up, back) last one frame.
class Input {
 public:
  // Front end side.
  void BeginFrame() { _down = _up = _back = _moved = false; }
  void PointerDown(Vec2 at) {
    _position = at;
    _down = _held = true;
    _touchCount = 1;
  }
  void PointerMove(Vec2 at) {
    if (!(at == _position)) _moved = true;
    _position = at;
  }
  void PointerUp(Vec2 at) {
    PointerMove(at);
    _up = true;
    _held = false;
    _touchCount = 0;
  }
  void BackKey() { _back = true; }

  // Game side.
  bool pointerDown() const { return _down; }  // pressed this frame
  bool pointerHeld() const { return _held; }
  bool pointerUp() const { return _up; }  // released this frame
  bool pointerMoved() const { return _moved; }
  Vec2 pointerPosition() const { return _position; }
  int touchCount() const { return _touchCount; }
  bool backPressed() const { return _back; }
  TouchPhase touchPhase() const {
    if (_up) return TouchPhase::Ended;
    if (_down) return TouchPhase::Began;
    if (!_held) return TouchPhase::None;
    return _moved ? TouchPhase::Moved : TouchPhase::Stationary;
  }

 private:
  Vec2 _position;
  bool _down = false, _held = false, _up = false, _back = false, _moved = false;
  int _touchCount = 0;
};

}  // namespace engine
