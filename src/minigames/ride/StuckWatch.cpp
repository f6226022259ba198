#include "minigames/ride/StuckWatch.h"

#include <cmath>
#include <numbers>

namespace {
// Getting this much farther down the course counts as progress.
constexpr float kProgress = 0.5f;
}  // namespace

void StuckWatch::Restart(engine::Vec3 at) {
  _farthest = at.x;
  _groundHeight = at.y;
  _heldStill = 0;
  _tilted = 0;
}

StuckWatch::Verdict StuckWatch::Step(const StuckRules& rules, float seconds, const engine::Pose& car, bool grounded,
                                     bool driving) {
  const engine::Vec3 at = car.position;
  if (at.y < _groundHeight - rules.fallDepth) return Verdict::Fell;

  if (at.x > _farthest + kProgress) {
    _farthest = at.x;
    _heldStill = 0;
  } else if (driving) {
    _heldStill += seconds;
  }
  if (_heldStill >= rules.stuckSeconds) return Verdict::NoProgress;

  const float upright = std::cos(rules.tiltLimit * std::numbers::pi_v<float> / 180);
  if (car.Up().y >= upright)
    _tilted = 0;
  else if (grounded)
    _tilted += seconds;  // in the air a flip is part of the ride: the count waits
  return _tilted >= rules.tiltSeconds ? Verdict::Tilted : Verdict::Fine;
}
