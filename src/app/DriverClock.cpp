/*
 * Keeps the time in integers and, after each frame or jump, sets the virtual clock afresh from
 * them.
 */
#include "app/DriverClock.h"

#include <cmath>

#include "engine/time/Clock.h"

namespace app {

namespace {
constexpr int64_t kTicksPerFrame = 1000;
}  // namespace

DriverClock::DriverClock(engine::VirtualClock& clock, int fps)
    : _clock(clock), _ticksPerSecond(int64_t{fps} * kTicksPerFrame), _seconds(clock.Now()), _ticks(0) {
  Apply();
}

void DriverClock::Frame() {
  _ticks += kTicksPerFrame;
  Apply();
}

void DriverClock::Jump(double seconds) {
  const double whole = std::trunc(seconds);
  _seconds += static_cast<int64_t>(whole);
  _ticks += std::llround((seconds - whole) * static_cast<double>(_ticksPerSecond));
  Apply();
}

void DriverClock::Apply() {
  // Carry into whole seconds, flooring (a negative jump borrows a second).
  int64_t carry = _ticks / _ticksPerSecond;
  _ticks -= carry * _ticksPerSecond;
  // Division rounds toward zero, so a negative rest can remain. At 60 fps a second has 60,000
  // ticks: a jump of -0.25 from tick 0 gives -15,000, which becomes 45,000 ticks of the second
  // before.
  if (_ticks < 0) {
    _ticks += _ticksPerSecond;
    --carry;
  }
  _seconds += carry;
  _clock.Set(_seconds);
  if (_ticks) _clock.Advance(static_cast<double>(_ticks) / static_cast<double>(_ticksPerSecond));
}

}  // namespace app
