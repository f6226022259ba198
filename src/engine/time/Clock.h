#pragma once
#include <cstdint>

namespace engine {

// The wall clock in whole Unix seconds (UTC). The game reads it for stored points in time; tests
// and the headless driver use the virtual one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t Now() const = 0;
};

class RealClock final : public Clock {
 public:
  int64_t Now() const override;
};

// A clock that moves only when told: Advance follows game time (frames), Jump moves it with no
// frames run (the app was closed), Set starts it somewhere. Whole seconds and the fraction are
// kept apart, so sixty frames of 1/60 s make exactly one second even at real dates (a single
// double near 1.7e9 would read 0.999999 s).
class VirtualClock final : public Clock {
 public:
  // The farthest from 1970 the clock goes, either way (about the year 33,700): stored points in
  // time are read back through a double, and the game adds durations to them.
  static constexpr int64_t kFarthest = 1'000'000'000'000;

  explicit VirtualClock(int64_t start = 0) : _whole(start) {}
  // True when moving by `seconds` keeps the clock within kFarthest.
  bool CanMove(double seconds) const;
  int64_t Now() const override { return _whole; }
  void Set(int64_t seconds) {
    _whole = seconds;
    _fraction = 0;
  }
  void Advance(double seconds) { Move(seconds); }
  void Jump(double seconds) { Move(seconds); }

 private:
  void Move(double seconds);
  int64_t _whole;
  double _fraction = 0;  // 0 <= _fraction < 1
};

}  // namespace engine
