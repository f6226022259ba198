#include "engine/time/Random.h"

#include <cmath>

namespace engine {

uint32_t Random::Below(uint32_t count) {
  // The top half of a draw, scaled into [0, count) by a multiplication; the few products that
  // would make some results more likely than others are drawn again.
  uint64_t product = (_engine() >> 32) * count;
  if (static_cast<uint32_t>(product) < count) {
    const uint32_t threshold = static_cast<uint32_t>(-count) % count;
    while (static_cast<uint32_t>(product) < threshold) product = (_engine() >> 32) * count;
  }
  return static_cast<uint32_t>(product >> 32);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const auto count = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(Below(count)));
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  // 24 random bits make every float in [0, 1) that is a multiple of 2^-24. Each step is its
  // own statement, in double, so no compiler fuses them into one rounding of its choice.
  const double unit = static_cast<double>(_engine() >> 40) * 0x1p-24;
  const double span = static_cast<double>(hi) - static_cast<double>(lo);
  const double offset = unit * span;
  const auto value = static_cast<float>(static_cast<double>(lo) + offset);
  // Rounding to float may land on `hi` itself, which the range excludes.
  return value < hi ? value : std::nextafter(hi, lo);
}

}  // namespace engine
