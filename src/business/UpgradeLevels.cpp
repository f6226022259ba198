/*
 * Looks up the row of an upgrade level and works out how full the level bar is.
 */
#include "business/UpgradeLevels.h"

#include <algorithm>
#include <array>

namespace {

// Row i belongs to level i + 1, and its second number is the first number of the next row.
constexpr std::array<UpgradeLevel, 10> kLevels{{
    {10, 25, std::nullopt},
    {25, 50, 2},
    {50, 100, 4},
    {100, 150, 8},
    {150, 250, 16},
    {250, 400, 128},
    {400, 600, 3840},
    {600, 800, 115200},
    {800, 1000, 230400},
    {1000, 1000, 460800},
}};

}  // namespace

std::optional<UpgradeLevel> UpgradeLevelOf(int level) {
  if (level < 1 || level > static_cast<int>(kLevels.size())) return std::nullopt;
  return kLevels[static_cast<size_t>(level - 1)];
}

float LevelFill(int counter, int start, int end) {
  if (end == start) return 1.0f;
  // In 64 bits: stored ends far apart must not wrap.
  const double ratio = (static_cast<double>(counter) - start) / (static_cast<double>(end) - start);
  // Counter 30 in 25..50 gives 5 / 25 = 0.2; 60 is held at 1.
  return static_cast<float>(std::clamp(ratio, 0.0, 1.0));
}
