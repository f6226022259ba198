#include "engine/time/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

int64_t RealClock::Now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t VirtualClock::Now() const { return static_cast<int64_t>(std::floor(_seconds)); }

}  // namespace engine
