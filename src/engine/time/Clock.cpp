#include "engine/time/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

int64_t RealClock::Now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool VirtualClock::CanMove(double seconds) const {
  const double after = static_cast<double>(_whole) + _fraction + seconds;
  return std::abs(after) <= static_cast<double>(kFarthest);
}

void VirtualClock::Move(double seconds) {
  // Frame steps are not exact in binary; a sum within a billionth of the next second is it.
  constexpr double kSlack = 1e-9;
  const double whole = std::floor(seconds);
  _whole += static_cast<int64_t>(whole);
  _fraction += seconds - whole;
  const double carry = std::floor(_fraction + kSlack);
  _whole += static_cast<int64_t>(carry);
  _fraction = std::max(0.0, _fraction - carry);
}

}  // namespace engine
