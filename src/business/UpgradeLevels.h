#pragma once
#include <optional>

// The business upgrade levels: at which counter each level ends, where the next one ends, and
// the income multiplier it brings. Levels from 11 on are final.
struct UpgradeLevel {
  int reachedAt;                   // level-up once the upgrade counter has reached this
  int nextLevelCount;              // end of the level that follows
  std::optional<int> coefficient;  // new income multiplier; the first level-up keeps 1
};

// The row of `level` (1 to 10), or nothing for a final level.
std::optional<UpgradeLevel> UpgradeLevelOf(int level);

// How far the counter is through a level that runs from `start` to `end`, for the level bar.
// Always 0..1: a level without span (the upgrade that levels up, and every final level, whose
// bounds are both 1000) shows as complete.
float LevelFill(int counter, int start, int end);
