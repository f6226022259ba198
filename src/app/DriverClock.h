#pragma once
#include <cstdint>

namespace engine {
class VirtualClock;
}

namespace app {

// Moves the driver's virtual wall clock by whole frames and jumps, keeping the time exactly in
// ticks (a thousandth of a frame) and setting the clock from that. Adding 1/60 s sixty times to
// a double near 1.7e9 gives 0.999999 s, and a clock read in whole seconds would lose a second at
// every "advance 1".
class DriverClock {
 public:
  DriverClock(engine::VirtualClock& clock, int fps);

  void Frame();
  // `seconds` may be fractional or negative; it is kept to a thousandth of a frame.
  void Jump(double seconds);

 private:
  void Apply();

  engine::VirtualClock& _clock;
  int64_t _ticksPerSecond;
  int64_t _seconds;  // whole seconds
  int64_t _ticks;    // and ticks within that second, 0 <= _ticks < _ticksPerSecond
};

}  // namespace app
