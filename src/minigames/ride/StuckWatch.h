#pragma once
#include "engine/core/Pose.h"

// When the ride's car needs putting back although it has neither fallen below the course's set
// height nor landed on its roof: one physics step at a time it watches for
// - no progress: the finger held for `stuckSeconds` while the car got no farther down the
//   course (+x) than it had been;
// - a tilt it cannot right itself from: standing on something, turned more than `tiltLimit`
//   degrees from upright (on its tail, its nose or its roof), for `tiltSeconds`;
// - a fall: more than `fallDepth` below the height where it last stood on the course.
struct StuckRules {
  float stuckSeconds = 3;
  float tiltLimit = 70;
  float tiltSeconds = 1;
  float fallDepth = 20;
};

class StuckWatch {
 public:
  enum class Verdict { Fine, NoProgress, Tilted, Fell };

  // The car was placed here (at start or by a put-back): every watch starts again.
  void Restart(engine::Vec3 at);
  // The car stood on a piece of the course at this height.
  void Stood(float height) { _groundHeight = height; }
  // One step of `seconds`: `grounded` while it touches something, `driving` while the finger counts.
  Verdict Step(const StuckRules& rules, float seconds, const engine::Pose& car, bool grounded, bool driving);

  // The height where the car last stood on the course (or was placed).
  float groundHeight() const { return _groundHeight; }

 private:
  float _farthest = 0;  // x, down the course
  float _groundHeight = 0;
  float _heldStill = 0;  // seconds held without getting farther
  float _tilted = 0;     // seconds standing past the tilt limit
};
