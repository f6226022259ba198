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
// frames run (the app was closed), Set starts it somewhere.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(int64_t start = 0) : _seconds(static_cast<double>(start)) {}
  int64_t Now() const override;
  void Set(int64_t seconds) { _seconds = static_cast<double>(seconds); }
  void Advance(double seconds) { _seconds += seconds; }
  void Jump(double seconds) { _seconds += seconds; }

 private:
  double _seconds;
};

}  // namespace engine
